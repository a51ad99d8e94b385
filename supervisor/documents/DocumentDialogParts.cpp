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
#include "platform/ui/EntryFilter.h"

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
    choice.optJob = new QRadioButton("Job", choice.options);
    choice.optJob->setObjectName("OptJob");
    choice.optJob->setChecked(true);
    choice.optInv = new QRadioButton("Inv. ID", choice.options);
    choice.optInv->setObjectName("OptInv");
    auto* layout = new QHBoxLayout(choice.options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(choice.optJob);
    layout->addWidget(choice.optInv);
    layout->addStretch();
    choice.cmbJob = new QComboBox(parent);
    choice.cmbJob->setObjectName("cmbJob");
    choice.cmbJob->setEditable(true);
    choice.cmbJob->setInsertPolicy(QComboBox::NoInsert);
    QComboBox* cmbJob = choice.cmbJob;
    QObject::connect(choice.optJob, &QRadioButton::clicked, parent,
                     [cmbJob] { tryEngineWork([cmbJob] { fillJobChoices(cmbJob, false); }); });
    QObject::connect(choice.optInv, &QRadioButton::clicked, parent,
                     [cmbJob] { tryEngineWork([cmbJob] { fillJobChoices(cmbJob, true); }); });
    return choice;
}

bool totalOrderIsNumber(QLineEdit* txtTotal) {
    if (ui::readsAsNumber(txtTotal->text())) return true;
    ui::msgBox("The Total Order must be a number.");
    txtTotal->setFocus();
    return false;
}

}  // namespace supervisor
