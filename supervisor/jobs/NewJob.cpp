/*
 * Builds the New Job Record form, proposes values when the user leaves the inventory box, checks
 * boxes on leaving and again at Add, and adds the job in one transaction. load fills the inventory
 * list with each non-null FINVID once. on_cmbInvNo_left reads the item's values row and the item's
 * earliest INFO row to fill the boxes. on_Add_clicked runs checksPass and then addJob, and on
 * success sets m_unload so that closeEvent closes without asking. A number already in use makes
 * addJob return false with nothing written.
 */
#include "supervisor/jobs/NewJob.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ItemValues.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/jobs/JobNumber.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

constexpr int kInventoryIdLength = 10;
constexpr int kDescriptionLength = 50;

// Returns the box's text as toFieldValue turns it into a value of the named field type, so each
// column gets its own type.
db::Value boxValue(const QLineEdit* box, const char* type) {
    return toFieldValue(db::Value(box->text()), type);
}

}  // namespace

NewJob::NewJob(OfficeHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName("NewJob");
    setWindowTitle("New Job Record");
    ui::setChildDesign(this, {6600, 4800, ui::Border::Fixed});

    m_txtNumber = ui::entryBox(this, "txtNumber");
    m_cmbInvNo = ui::typedCombo(this, "cmbInvNo");
    m_txtDescript = ui::entryBox(this, "txtDescript");
    m_txtMoney = ui::named<QLineEdit>(this, "txtMoney");
    m_txtMinPer = ui::named<QLineEdit>(this, "txtMinPer");
    m_txtQty = ui::entryBox(this, "txtQty");
    m_txtPri = ui::entryBox(this, "txtPri");
    m_txtDate = ui::entryBox(this, "txtDate");
    m_txtPersons = ui::entryBox(this, "txtPersons");
    m_txtGroup = ui::entryBox(this, "txtGroup");
    auto* add = ui::named<QPushButton>(this, "Add", "Add");
    auto* cancel = ui::named<QPushButton>(this, "Cancel", "Cancel");

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Job Number:", m_txtNumber},
        {"Inventory ID Number:", m_cmbInvNo},
        {"Description:", m_txtDescript},
        {"Selling Price / Item:", m_txtMoney},
        {"Time Required / Item:", m_txtMinPer},
        {"Quantity Requested:", m_txtQty},
        {"Priority:", m_txtPri},
        {"Requested Date:", m_txtDate},
        {"Number of People Assigned:", m_txtPersons},
        {"Pay Group:", m_txtGroup},
    };
    int row = 0;
    for (const auto& [caption, box] : rows) {
        grid->addWidget(ui::bold(ui::labelFor(box, caption)), row, 0);
        grid->addWidget(box, row, 1, 1, box == m_txtDescript ? 2 : 1);
        ++row;
    }
    // Row 4 is the time row, so its unit label sits in column 2, the column only the description
    // box spans into.
    grid->addWidget(new QLabel("Minutes", this), 4, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    ui::lengthLimit(m_txtNumber, kJobNumberLength);
    // No item has a longer id, and the job's field holds no more.
    ui::lengthLimit(m_cmbInvNo, kInventoryIdLength);
    ui::lengthLimit(m_txtDescript, kDescriptionLength);
    // Price and minutes get no numeric filter; checksPass tests their number form with
    // regional::tryToDouble at Add.
    for (QLineEdit* box : {m_txtQty, m_txtPri, m_txtPersons, m_txtGroup}) ui::numericEntry(box);
    // Price and minutes are not watched, so they have no leave rule and are checked only at Add.
    for (QLineEdit* box :
         {m_txtNumber, m_txtDescript, m_txtQty, m_txtPri, m_txtDate, m_txtPersons, m_txtGroup})
        box->installEventFilter(this);
    m_cmbInvNo->installEventFilter(this);
    // People and group start at 0 so that checksPass's empty test passes unless the user clears
    // them; on_cmbInvNo_left may replace both.
    m_txtPersons->setText("0");
    m_txtGroup->setText("0");

    connect(add, &QPushButton::clicked, this, &NewJob::on_Add_clicked);
    connect(cancel, &QPushButton::clicked, this, &NewJob::on_Cancel_clicked);
}

void NewJob::load() {
    // A false return from fillList, with no ids found, makes nothingToShow report it; the question
    // on close is then skipped through foundNothing.
    if (!ui::fillList(m_cmbInvNo,
                      firstColumnTexts(mainDb,
                                       "SELECT DISTINCT FINVID FROM INVID WHERE FINVID IS NOT "
                                       "NULL ORDER BY FINVID"),
                      ui::Chosen::None))
        nothingToShow(
            "There are no inventory items.\r"
            "One most be created before a new job can be entered.");
}

void NewJob::activate() { m_txtNumber->setFocus(); }

std::vector<NewJob::Check> NewJob::leaveChecks() const {
    return {
        {m_txtQty, "Double", "Quantity Requested"},
        {m_txtPri, "Byte", "Priority"},
        {m_txtDate, "Date", ""},
        {m_txtPersons, "Long", "The number of people assigned"},
        {m_txtGroup, "Long", "The pay group number"},
    };
}

bool NewJob::eventFilter(QObject* watched, QEvent* event) {
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_txtNumber) {
            m_txtNumber->setText(jobNumberText(m_txtNumber->text()));
        } else if (watched == m_cmbInvNo) {
            on_cmbInvNo_left();
        } else {
            // Only the box that lost focus is validated, with the type and label leaveChecks pairs
            // with it; the date passes its empty label as it stands.
            for (const Check& check : leaveChecks())
                if (watched == check.box) validateField(check.box, check.type, check.label);
        }
    }
    // The event is not consumed here, so the box still gets its own leave handling.
    return QWidget::eventFilter(watched, event);
}

void NewJob::on_cmbInvNo_left() {
    const db::Value inventoryId(m_cmbInvNo->currentText());
    tryEngineWork([&] {
        db::Recordset item =
            openItemValuesRow(mainDb, inventoryId.toString(), db::RecordsetType::Snapshot);
        // With a values row, a Null price or minutes shows as 0 and a Null priority as an empty
        // box; without one, the three boxes keep what they held.
        if (!item.eof()) {
            m_txtMoney->setText(regional::entryText(item.field("FMONEY"), "0"));
            m_txtMinPer->setText(regional::entryText(item.field("FMINPER"), "0"));
            m_txtPri->setText(regional::entryText(item.field("FPri")));
        }
        item.close();
        // The earliest job of the item.
        db::Recordset job = mainDb.openRecordset(
            "SELECT FDESCRIPT, FPERSONS, FGROUP FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
            db::RecordsetType::Snapshot, {inventoryId});
        // Without an INFO row for the item, description, people and group keep their text; a Null
        // people count shows 0 but a Null group shows an empty box.
        if (!job.eof()) {
            m_txtDescript->setText(regional::entryText(job.field("FDESCRIPT")));
            m_txtPersons->setText(regional::entryText(job.field("FPERSONS"), "0"));
            m_txtGroup->setText(regional::entryText(job.field("FGROUP")));
        }
        job.close();
    });
}

void NewJob::on_Add_clicked() {
    if (!checksPass()) return;
    // The form stays disabled while addJob runs and is enabled again on each failure path; after a
    // success it stays disabled until it closes.
    setEnabled(false);
    bool added = false;
    try {
        added = addJob();
    } catch (const db::DbError& error) {
        // Rolled back: nothing of the addition was written.
        setEnabled(true);
        reportEngineError(error, "Unable to add new job to database.  Please try again later.");
        return;
    }
    // False means the number was found in use inside the transaction and nothing was written, so
    // the number is selected for retyping.
    if (!added) {
        ui::msgBox("This Job Number is already used by another job");
        setEnabled(true);
        m_txtNumber->setFocus();
        m_txtNumber->selectAll();
        return;
    }
    // m_unload is set first so the close below skips the cancel question; the outer frame is
    // hidden before the two job documents are shown.
    m_unload = true;
    ui::outerFrame(this)->hide();
    m_host.showWindow("frmTotalbill");
    m_host.showWindow("JobSpecs");
    close();
}

// Checks stop at the first one that fails, and on_Add_clicked then returns without a message of
// its own.
bool NewJob::checksPass() {
    // However Add was pressed, the number is taken as the rule takes it.
    if (!typedJobNumber(m_txtNumber, "job number")) return false;
    if (!checkNoQuote(m_txtDescript->text(), "description")) return false;
    if (isFieldEmpty(m_cmbInvNo, "inventory identification number")) return false;
    if (isFieldEmpty(m_txtMoney, "selling price per item")) return false;
    // Price and minutes have no leave rule, so their number form is tested only here.
    if (!regional::tryToDouble(m_txtMoney->text())) {
        ui::msgBox("Only numeric information can be entered in the selling price per item field.");
        return false;
    }
    if (isFieldEmpty(m_txtMinPer, "time required per item")) return false;
    if (!regional::tryToDouble(m_txtMinPer->text())) {
        ui::msgBox("Only numeric information can be entered in the time required per item field.");
        return false;
    }
    const std::pair<QLineEdit*, const char*> required[] = {
        {m_txtQty, "quantity requested"}, {m_txtPri, "priority"},
        {m_txtDate, "date requested"},    {m_txtPersons, "number of people assigned"},
        {m_txtGroup, "pay group"},
    };
    for (const auto& [box, what] : required)
        if (isFieldEmpty(box, what)) return false;
    // A value its field cannot hold (a box refused on leaving may still hold
    // it) is refused with its box's message, the focus in the box, rather
    // than failing the addition for a reason the user is not told.
    if (!checkFieldRange(m_txtMoney, "Currency", "Selling price per item")) return false;
    // These are the same boxes as the leave rules, now checked for range, with the date keeping
    // its empty label.
    for (const Check& check : leaveChecks())
        if (!checkFieldRange(check.box, check.type, check.label)) return false;
    return true;
}

bool NewJob::addJob() {
    const db::Value number(m_txtNumber->text());
    const QString inventoryId = m_cmbInvNo->currentText();
    // The test for the number and the writes in one short write
    // transaction: no other program can add between them, and a failure
    // leaves the item as it was.
    db::Transaction transaction(mainWorkspace);
    // Returning here leaves the transaction uncommitted, before anything has been written.
    if (jobNumberUsed(mainDb, number.toString())) return false;
    writeProbe("newjob.checked");

    // Each value is converted once and used in both the item's values row and the new INFO row, so
    // the two hold the same figures.
    const db::Value money = boxValue(m_txtMoney, "Double");
    const db::Value minutes = boxValue(m_txtMinPer, "Double");
    const db::Value priority = boxValue(m_txtPri, "Byte");
    const db::Value quantity = boxValue(m_txtQty, "Double");
    // An item without bill-of-materials rows has no row to write to.
    writeItemValues(mainDb, inventoryId, money, minutes, priority);

    db::Recordset info = mainDb.openRecordset("INFO", db::RecordsetType::AppendOnly);
    info.addNew();
    info.setField("FNUMBER", number);
    info.setField("FINVNO", db::Value(inventoryId));
    info.setField("FDESCRIPT", boxValue(m_txtDescript, "Text"));
    info.setField("FMONEY", money);
    info.setField("FMINPER", minutes);
    info.setField("FQTY", quantity);
    // A new split starts with all of its items remaining: for example, 40 requested gives FQTY 40
    // and FREM 40, which PriTotal's FREM > 0 filter then counts.
    info.setField("FREM", quantity);
    // FBEGIN is set to today's date from ui::today, not taken from a box.
    info.setField("FBEGIN", db::Value::fromDate(db::Date::fromDate(ui::today())));
    info.setField("FPRI", priority);
    info.setField("FDATE", boxValue(m_txtDate, "Date"));
    info.setField("FPERSONS", boxValue(m_txtPersons, "Long"));
    info.setField("FGROUP", boxValue(m_txtGroup, "Long"));
    info.setField("FDUP", db::Value("a"));
    info.update();
    info.close();
    writeProbe("newjob.added");
    // The commit comes only after both writes; any throw before it reaches on_Add_clicked's
    // DbError handler.
    transaction.commit();
    return true;
}

// Cancel closes without the question; only other ways of closing ask it.
void NewJob::on_Cancel_clicked() {
    m_unload = true;
    close();
}

void NewJob::closeEvent(QCloseEvent* event) {
    // The question is asked only when neither Add nor Cancel set m_unload and the window had
    // something to show; No, the default answer, keeps the window open.
    if (!m_unload && !foundNothing() &&
        ui::msgBox("Cancel job addition?", ui::Buttons::YesNo, ui::Icon::None, ui::Answer::No) ==
            ui::Answer::No) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace supervisor
