#include "supervisor/documents/DocumentDialogParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

namespace supervisor {

bool fillJobChoices(QComboBox* cmbJob, bool inventoryIds) {
    db::Recordset rows = mainDb.openRecordset(
        inventoryIds ? "SELECT FINVID FROM INVID GROUP BY FINVID ORDER BY FINVID"
                     : "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER",
        db::RecordsetType::Snapshot);
    QStringList choices;
    for (; !rows.eof(); rows.moveNext()) choices << regional::plainText(rows.field(0));
    rows.close();
    if (choices.isEmpty()) {
        ui::msgBox(inventoryIds ? "There are no active IDs." : "There are no active jobs.");
        return false;
    }
    cmbJob->clear();
    cmbJob->addItems(choices);
    cmbJob->setCurrentIndex(-1);
    cmbJob->clearEditText();
    return true;
}

JobChoice makeJobChoice(QWidget* parent) {
    JobChoice choice;
    choice.options = new QWidget(parent);
    choice.optJob = ui::named<QRadioButton>(choice.options, "OptJob", "Job");
    choice.optJob->setChecked(true);
    choice.optInv = ui::named<QRadioButton>(choice.options, "OptInv", "Inv. ID");
    auto* layout = new QHBoxLayout(choice.options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(choice.optJob);
    layout->addWidget(choice.optInv);
    layout->addStretch();
    choice.cmbJob = ui::typedCombo(parent, "cmbJob");
    QComboBox* cmbJob = choice.cmbJob;
    QObject::connect(choice.optJob, &QRadioButton::clicked, parent,
                     [cmbJob] { tryEngineWork([cmbJob] { fillJobChoices(cmbJob, false); }); });
    QObject::connect(choice.optInv, &QRadioButton::clicked, parent,
                     [cmbJob] { tryEngineWork([cmbJob] { fillJobChoices(cmbJob, true); }); });
    return choice;
}

std::optional<double> totalOrder(QLineEdit* txtTotal) {
    // Checked as it is read, so that what passes is what prints.
    const std::optional<double> total = regional::tryToDouble(txtTotal->text());
    if (total) return total;
    ui::msgBox("The Total Order must be a number.");
    txtTotal->setFocus();
    return std::nullopt;
}

}  // namespace supervisor
