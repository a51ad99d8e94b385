/*
 * The chooser's code: two radio buttons decide which of two typed combo boxes takes input and
 * which list is read, the job numbers from INFO or the inventory ids from INVID. Accept reads the
 * checked box, finds the other half of the pair (the job's first item, or the item's first job),
 * closes the dialog and passes the pair to an already open editor through choose() and to the
 * host's showWindow. The job list stays empty until load() or a switch back to OptJob fills it.
 * The item list is read only when OptInv is checked.
 */
#include "supervisor/inventory/Frmmatinst.h"

#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/inventory/Frminstances.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// GROUP BY lists each job number once, and rows without a number are left out.
const char* const kJobs =
    "SELECT FNUMBER FROM INFO WHERE FNUMBER IS NOT NULL GROUP BY FNUMBER ORDER BY FNUMBER";
const char* const kItems =
    "SELECT FINVID FROM INVID WHERE FINVID IS NOT NULL GROUP BY FINVID ORDER BY FINVID";

// The inventory id of a job; nullopt when no job has the number or its
// splits name no item.
std::optional<QString> itemOfJob(const QString& job) {
    // The IFNULL test skips both null and empty inventory numbers. ORDER BY with LIMIT 1 picks the
    // lowest of the job's items.
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FINVNO FROM INFO WHERE FNUMBER = ? AND IFNULL(FINVNO, '') <> '' "
        "GROUP BY FINVNO ORDER BY FINVNO LIMIT 1",
        db::RecordsetType::Snapshot, {db::Value(job)});
    if (rows.eof()) return std::nullopt;
    return rows.field(0).toString();
}

// The first job number that makes the item, "None" when no job does.
QString jobOfItem(const QString& invId) {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FNUMBER FROM INFO WHERE FINVNO = ? AND FNUMBER IS NOT NULL "
        "GROUP BY FNUMBER ORDER BY FNUMBER LIMIT 1",
        db::RecordsetType::Snapshot, {db::Value(invId)});
    // The text "None" goes to the editor as its job label, for an item that no job makes.
    return rows.eof() ? QStringLiteral("None") : rows.field(0).toString();
}

}  // namespace

Frmmatinst::Frmmatinst(OfficeHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
    setObjectName("frmmatinst");
    setWindowTitle("Material Instances");
    setMinimumSize(ui::designSize(4800, 2400));

    m_optJob = ui::named<QRadioButton>(this, "OptJob", "Choose a Job Number  to modify");
    // This is checked before the toggled signals are connected, so no slot runs here and the job
    // list stays unread until load().
    m_optJob->setChecked(true);
    m_cmbJob = ui::typedCombo(this, "cmbJob", ui::Completion::FromList);
    m_optInv = ui::named<QRadioButton>(this, "OptInv", "Choose an Inventory ID  to modify");
    m_cmbInv = ui::typedCombo(this, "CmbInv", ui::Completion::FromList);
    // This matches the checked OptJob, so at first only the job box takes input.
    m_cmbInv->setEnabled(false);

    auto* cmdAccept = ui::named<QPushButton>(this, "CmdAccept", "Accept");
    cmdAccept->setDefault(true);
    auto* cmdCancel = ui::named<QPushButton>(this, "cmdCancel", "Cancel");

    auto* choices = new QVBoxLayout;
    choices->addWidget(m_optJob);
    choices->addWidget(m_cmbJob);
    choices->addSpacing(ui::twipsToPixels(120));
    choices->addWidget(m_optInv);
    choices->addWidget(m_cmbInv);
    choices->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices, 1);
    layout->addLayout(buttons);

    connect(m_optJob, &QRadioButton::toggled, this, &Frmmatinst::on_OptJob_toggled);
    connect(m_optInv, &QRadioButton::toggled, this, &Frmmatinst::on_OptInv_toggled);
    connect(cmdAccept, &QPushButton::clicked, this, &Frmmatinst::on_CmdAccept_clicked);
    // Cancel rejects the dialog, so no editor is opened or handed an item.
    connect(cmdCancel, &QPushButton::clicked, this, &Frmmatinst::reject);
}

void Frmmatinst::load() { fillJobs(); }

bool Frmmatinst::fill(QComboBox* box, const QString& sql) {
    // Emptied first: a list that cannot be read lists nothing.
    box->clear();
    // Nothing is chosen until the user chooses.
    return ui::fillList(box, firstColumnTexts(mainDb, sql), ui::Chosen::None);
}

void Frmmatinst::fillJobs() {
    if (!fill(m_cmbJob, kJobs)) ui::msgBox("There are no active jobs");
}

void Frmmatinst::on_OptJob_toggled(bool checked) {
    // toggled fires for the button going off as well as the one coming on. Acting only on the
    // checked one refills a single list per switch.
    if (!checked) return;
    m_cmbJob->setEnabled(true);
    m_cmbInv->setEnabled(false);
    // The job list is read again on each switch back, so it reflects jobs added since.
    tryEngineWork([this] { fillJobs(); });
}

void Frmmatinst::on_OptInv_toggled(bool checked) {
    if (!checked) return;
    m_cmbInv->setEnabled(true);
    m_cmbJob->setEnabled(false);
    tryEngineWork([this] {
        if (!fill(m_cmbInv, kItems)) ui::msgBox("There are no inventory ids");
    });
}

void Frmmatinst::on_CmdAccept_clicked() {
    const bool byJob = m_optJob->isChecked();
    QComboBox* box = byJob ? m_cmbJob : m_cmbInv;
    // The field name given here is the one the empty-field message names; the dialog stays open
    // with focus on the box.
    if (isFieldEmpty(box, byJob ? "Job Number" : "Inventory ID")) {
        box->setFocus();
        return;
    }
    // The text is trimmed, so spaces around a typed number do not make the query miss its rows.
    const QString chosen = box->currentText().trimmed();
    QString invId;
    QString job;
    try {
        if (byJob) {
            const std::optional<QString> item = itemOfJob(chosen);
            // A job whose rows name no item keeps the dialog open for another choice.
            if (!item) {
                ui::msgBox("This job has no Inventory ID.");
                box->setFocus();
                return;
            }
            invId = *item;
            job = chosen;
        } else {
            invId = chosen;
            // This always yields a text, "None" when the item has no job, so an id chosen this way
            // is never refused.
            job = jobOfItem(chosen);
        }
    } catch (const db::DbError& error) {
        // A failed query reports the error and leaves the dialog open, with nothing opened.
        reportEngineError(error);
        return;
    }

    // Out of the way before the editor reads, as the editor's own messages
    // must not sit behind a modal window.
    accept();
    // An editor that is already open takes the new item here. showWindow then runs in either case
    // with the same pair.
    if (Frminstances* open = Frminstances::loaded()) open->choose(invId, job);
    m_host.showWindow("frminstances", {{"invId", invId}, {"job", job}});
}

}  // namespace supervisor
