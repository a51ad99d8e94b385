#include "supervisor/inventory/MaterialBoxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace supervisor {

MaterialBoxes::MaterialBoxes(QWidget* parent)
    : material(new QGroupBox("Material", parent)), price(new QGroupBox("Price", parent)) {
    txtMaterial = new QLineEdit(material);
    txtMaterial->setObjectName("txtMaterial");
    auto* materialLayout = new QVBoxLayout(material);
    materialLayout->addWidget(txtMaterial);

    txtPrice = new QLineEdit(price);
    txtPrice->setObjectName("txtPrice");
    optInch = new QRadioButton("Per Inch", price);
    optInch->setObjectName("optInch");
    optInch->setChecked(true);
    optItem = new QRadioButton("Per Item", price);
    optItem->setObjectName("optItem");
    auto* priceLayout = new QVBoxLayout(price);
    priceLayout->addWidget(txtPrice);
    auto* units = new QHBoxLayout;
    units->addWidget(optInch);
    units->addWidget(optItem);
    priceLayout->addLayout(units);
}

}  // namespace supervisor
