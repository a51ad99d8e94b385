/*
 * Adds one material to the MATIND catalogue through mainDb and mainWorkspace. The Add press checks
 * that the name is present, has no quote and is not taken, and that the price is present; then it
 * disables the window and calls addMaterial. addMaterial repeats the name test inside the insert's
 * transaction and reports Added, Exists or Failed. The caller closes the window on Added and
 * refuses the name on Exists; a failure has already been reported inside addMaterial.
 */
#include "supervisor/inventory/NewMaterial.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/inventory/MaterialBoxes.h"
#include "supervisor/inventory/MaterialCatalogue.h"

namespace supervisor {

namespace {

const QString kAddFailed =
    QStringLiteral("Unable to add new material to database.  Please try again later.");

}  // namespace

NewMaterial::NewMaterial(QWidget* parent) : QWidget(parent) {
    setObjectName("NewMaterial");
    setWindowTitle("Add New Material");
    ui::setChildDesign(this, {4200, 3000, ui::Border::Fixed});

    // Only the widget pointers are kept. The MaterialBoxes value itself ends with the constructor.
    const MaterialBoxes boxes(this);
    m_txtMaterial = boxes.txtMaterial;
    m_txtPrice = boxes.txtPrice;
    m_optInch = boxes.optInch;

    auto* cmdAdd = ui::named<QPushButton>(this, "cmdAdd", "Add Material");
    auto* cmdCancel = ui::named<QPushButton>(this, "cmdCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boxes.material);
    layout->addWidget(boxes.price);
    layout->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, &NewMaterial::on_cmdAdd_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void NewMaterial::on_cmdAdd_clicked() {
    if (isFieldEmpty(m_txtMaterial, "material")) return;
    if (!checkNoQuote(m_txtMaterial->text(), "material")) return;
    bool exists = false;
    // If the lookup itself fails, the press stops here with no further message.
    if (!tryEngineWork([&] { exists = materialNameTaken(mainDb, m_txtMaterial->text()); })) return;
    if (exists) {
        refuseExisting();
        return;
    }
    // The price is tested after the name lookup, so a taken name is reported before an empty
    // price.
    if (isFieldEmpty(m_txtPrice, "price")) return;

    // The window takes no input while the insert runs.
    setEnabled(false);
    const Outcome outcome = addMaterial();
    if (outcome == Outcome::Added) {
        close();
        return;
    }
    // Reached on Exists or Failed. Failed has already re-enabled the window and reported the error
    // in the catch.
    setEnabled(true);
    if (outcome == Outcome::Exists) refuseExisting();
}

NewMaterial::Outcome NewMaterial::addMaterial() {
    try {
        db::Transaction transaction(mainWorkspace);
        // Another program may have added the name since the test above.
        if (materialNameTaken(mainDb, m_txtMaterial->text())) return Outcome::Exists;
        // An append-only recordset on the table, used to add exactly one row through addNew,
        // setField and update.
        db::Recordset rows = mainDb.openRecordset("MATIND", db::RecordsetType::AppendOnly);
        rows.addNew();
        rows.setField("FMATERIAL", toFieldValue(db::Value(m_txtMaterial->text()), "String"));
        rows.setField("FPRICE", toFieldValue(db::Value(m_txtPrice->text()), "Currency"));
        // Stores true when the material is priced per inch and false when it is priced per unit.
        rows.setField("FINCHES", db::Value::fromBool(m_optInch->isChecked()));
        rows.update();
        rows.close();
        transaction.commit();
        return Outcome::Added;
    } catch (const db::DbError& error) {
        // Rolled back: nothing is stored.
        setEnabled(true);
        reportEngineError(error, kAddFailed);
        return Outcome::Failed;
    }
}

void NewMaterial::refuseExisting() {
    ui::msgBox(kMaterialExists);
    m_txtMaterial->setFocus();
    // Selecting the whole name means the next keystrokes replace it.
    m_txtMaterial->selectAll();
}

}  // namespace supervisor
