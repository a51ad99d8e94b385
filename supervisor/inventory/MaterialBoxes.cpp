/*
 * Creates both frames under the given parent and lays out their contents: Material holds the name
 * box, and Price holds the price box over the two unit options side by side. The frames themselves
 * are added to no layout here.
 */
#include "supervisor/inventory/MaterialBoxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Widgets.h"

namespace supervisor {

MaterialBoxes::MaterialBoxes(QWidget* parent)
    : material(new QGroupBox("Material", parent)), price(new QGroupBox("Price", parent)) {
    txtMaterial = ui::named<QLineEdit>(material, "txtMaterial");
    auto* materialLayout = new QVBoxLayout(material);
    materialLayout->addWidget(txtMaterial);

    txtPrice = ui::named<QLineEdit>(price, "txtPrice");
    optInch = ui::named<QRadioButton>(price, "optInch", "Per Inch");
    // Because both options share the Price frame as parent, they are exclusive.
    optInch->setChecked(true);
    optItem = ui::named<QRadioButton>(price, "optItem", "Per Item");
    auto* priceLayout = new QVBoxLayout(price);
    priceLayout->addWidget(txtPrice);
    auto* units = new QHBoxLayout;
    units->addWidget(optInch);
    units->addWidget(optItem);
    priceLayout->addLayout(units);
}

}  // namespace supervisor
