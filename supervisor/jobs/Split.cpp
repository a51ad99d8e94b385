/*
 * Runs the Split Job window. The constructor lays out the chosen split's shared values as labels
 * above two columns of entry boxes, one for the original split and one for the new split. load
 * opens the workspace and finds the chosen split among the job's rows, then showSplit fills the
 * window from that row before it is locked. The event filter checks each box as the user leaves
 * it. The Split button requires all eight boxes to be filled, then writeSplit adds the new row and
 * updates the held one. closeEvent asks before cancelling, unless a button already set m_closing
 * or load found nothing to show.
 */
#include "supervisor/jobs/Split.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/RowLocks.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/HorizontalRule.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/jobs/SplitCodes.h"

namespace supervisor {

namespace {

const QString kNotFound = QStringLiteral("Program Error: Record not found");
const QString kLocked =
    QStringLiteral("Record is being edited by another user.\rPlease try again later.");
const QString kFailed = QStringLiteral("Unable to Split Job.  Please try again later");
const QString kTooMany = QStringLiteral("Unable to Split Job: Too many splits");

// Uses the same type names ("Double", "Date", "Long") that the event filter checks each box
// against, so a box that passed its check converts as it was checked.
db::Value boxValue(const QLineEdit* box, const char* type) {
    return toFieldValue(db::Value(box->text()), type);
}

}  // namespace

Split::Split(QWidget* parent) : QWidget(parent) {
    setObjectName("Split");
    setWindowTitle("Split Job - ");
    ui::setChildDesign(this, {6800, 5400, ui::Border::Fixed});

    m_lbloInvNo = ui::named<QLabel>(this, "lbloInv_no");
    m_lblODesc = ui::named<QLabel>(this, "lblODesc");
    m_lblOMoney = ui::named<QLabel>(this, "lblOMoney");
    m_lblOMinPer = ui::named<QLabel>(this, "lblOMinPer");
    m_lblOPri = ui::named<QLabel>(this, "lblOPri");
    m_lblOGroup = ui::named<QLabel>(this, "lblOGroup");
    // Captions go in column 0 and the value labels in column 1; only column 1 stretches, so long
    // descriptions take the spare width.
    auto* values = new QGridLayout;
    const std::pair<const char*, QLabel*> shown[] = {
        {"Inventory ID Number:", m_lbloInvNo},
        {"Description:", m_lblODesc},
        {"Selling Price per Item:", m_lblOMoney},
        {"Time Required per Item:", m_lblOMinPer},
        {"Priority:", m_lblOPri},
        {"Pay Group:", m_lblOGroup},
    };
    int row = 0;
    for (const auto& [caption, label] : shown) {
        values->addWidget(ui::bold(new QLabel(caption, this)), row, 0);
        values->addWidget(label, row++, 1);
    }
    values->setColumnStretch(1, 1);

    auto* original = ui::bold(ui::named<QGroupBox>(this, "frmOriginal", "Original Split ()"));
    m_frmOriginal = original;
    auto* added = ui::bold(ui::named<QGroupBox>(this, "frmNew", "New Split"));
    m_txtOQty = ui::entryBox(original, "txtOQty");
    m_txtORem = ui::entryBox(original, "txtORem");
    m_txtODate = ui::entryBox(original, "txtODate");
    m_txtOPersons = ui::entryBox(original, "txtOPersons");
    m_txtNQty = ui::entryBox(added, "txtNQty");
    m_txtNRem = ui::entryBox(added, "txtNRem");
    m_txtNDate = ui::entryBox(added, "txtNDate");
    m_txtNPersons = ui::entryBox(added, "txtNPersons");
    auto* originalBoxes = new QVBoxLayout(original);
    auto* newBoxes = new QVBoxLayout(added);
    // The captions column sits outside the two group boxes. Its first spacer is one text line of
    // the group box font high, roughly the boxes' titles, so the captions start level with the
    // first entry boxes.
    auto* captions = new QVBoxLayout;
    captions->addSpacing(QFontMetrics(original->font()).height());
    const std::tuple<const char*, QLineEdit*, QLineEdit*> rows[] = {
        {"Requested Quantity:", m_txtOQty, m_txtNQty},
        {"Quantity Remaining:", m_txtORem, m_txtNRem},
        {"Request Date:", m_txtODate, m_txtNDate},
        {"People Assigned:", m_txtOPersons, m_txtNPersons},
    };
    for (const auto& [caption, originalBox, newBox] : rows) {
        QLabel* label = ui::bold(ui::labelFor(originalBox, caption));
        // Each caption is at least as tall as its box, which keeps the caption rows in step with
        // the box rows beside them.
        label->setMinimumHeight(originalBox->sizeHint().height());
        captions->addWidget(label);
        originalBoxes->addWidget(originalBox);
        newBoxes->addWidget(newBox);
    }
    auto* frames = new QHBoxLayout;
    frames->addLayout(captions);
    frames->addWidget(original, 1);
    frames->addWidget(added, 1);

    auto* command1 = ui::named<QPushButton>(this, "Command1", "Split");
    auto* command2 = ui::named<QPushButton>(this, "Command2", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(command2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addWidget(ui::horizontalRule(this, "Line1"));
    layout->addLayout(frames);
    layout->addStretch();
    layout->addLayout(buttons);

    // Tab moves down the original column, then down the new column, then to Split and Cancel. Each
    // pass of the loop links two neighbours, so these ten widgets make nine links.
    QWidget* order[] = {m_txtOQty, m_txtORem,  m_txtODate,    m_txtOPersons, m_txtNQty,
                        m_txtNRem, m_txtNDate, m_txtNPersons, command1,      command2};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setFocusProxy(m_txtOQty);

    // The quantity, remaining and people boxes take numbers only; the two date boxes are left free
    // and are checked as dates on leaving.
    for (QLineEdit* box :
         {m_txtOQty, m_txtNQty, m_txtORem, m_txtNRem, m_txtOPersons, m_txtNPersons})
        ui::numericEntry(box);
    // Both buttons are filtered too, but the event filter validates only the eight boxes in its
    // table.
    for (QWidget* box : order) box->installEventFilter(this);

    connect(command1, &QPushButton::clicked, this, &Split::on_Command1_clicked);
    connect(command2, &QPushButton::clicked, this, &Split::on_Command2_clicked);
}

// Teardown runs in reverse of the opening order, and each step runs only if load got that far, so
// a window that was never loaded also closes cleanly.
Split::~Split() {
    // Closing the rows and the workspace lets go of the chosen split's lock.
    if (m_rows.isOpen()) m_rows.close();
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

// m_rows holds every row of job number record; findFirst then moves it onto the row whose FDUP
// equals recordDup.
void Split::load() {
    m_workspace = db::Workspace("infoedit");
    m_database = m_workspace.openDatabase(databasePath);
    m_rows = m_database.openRecordset("SELECT * FROM INFO WHERE FNUMBER = ?",
                                      db::RecordsetType::Dynaset, {db::Value(record)});
    // A split without a code is found by no code.
    if (recordDup.trimmed().isEmpty() || !m_rows.findFirst("FDUP = ?", {db::Value(recordDup)})) {
        nothingToShow(kNotFound);
        return;
    }
    showSplit();
    // The row is read and shown first, then locked. When another user holds it, the window reports
    // kLocked instead of opening for edit.
    try {
        m_rows.edit();
    } catch (const db::DbError& error) {
        // Any other failure is the load's: reported, and no window opens.
        if (error.number() != db::kErrRowLocked) throw;
        nothingToShow(kLocked);
    }
}

void Split::showSplit() {
    // The title carries the job number as stored in the row.
    setWindowTitle("Split Job - " + m_rows.field("FNUMBER").toString());
    m_inventory = m_rows.field("FINVNO");
    m_description = m_rows.field("FDESCRIPT");
    // An empty price or time shows, and so is copied, as 0.
    m_money = m_rows.field("FMONEY");
    // Each zero takes its column's kind, currency for the price and a double for the minutes, so
    // the new row gets a value of the right type.
    if (m_money.isNull()) m_money = db::Value::fromCurrency(db::Currency{0});
    m_minutes = m_rows.field("FMINPER");
    if (m_minutes.isNull()) m_minutes = db::Value::fromDouble(0.0);
    m_priority = m_rows.field("FPRI");
    m_group = m_rows.field("FGROUP");
    m_lbloInvNo->setText(regional::entryText(m_inventory));
    m_lblODesc->setText(regional::entryText(m_description));
    m_lblOMoney->setText(regional::entryText(m_money));
    m_lblOMinPer->setText(regional::entryText(m_minutes));
    m_lblOPri->setText(regional::entryText(m_priority));
    m_lblOGroup->setText(regional::entryText(m_group));
    // The frame title shows the chosen split's code.
    m_frmOriginal->setTitle("Original Split (" + recordDup + ")");
    m_txtOQty->setText(regional::entryText(m_rows.field("FQTY")));
    m_txtORem->setText(regional::entryText(m_rows.field("FREM")));
    m_txtODate->setText(regional::entryText(m_rows.field("FDATE")));
    m_txtOPersons->setText(regional::entryText(m_rows.field("FPERSONS")));
    // The new split starts with the chosen split's date and people. Its two quantities stay blank
    // for the user to fill, and checksPass refuses to go on until they are.
    m_txtNDate->setText(m_txtODate->text());
    m_txtNPersons->setText(m_txtOPersons->text());
}

// ui::userLeftBox decides when the user has left a box, and only the eight entry boxes in the
// table are validated. The dates carry no label. The event always goes on to QWidget::eventFilter,
// so the filter never swallows any event.
bool Split::eventFilter(QObject* watched, QEvent* event) {
    if (ui::userLeftBox(watched, event)) {
        struct Check {
            QLineEdit* box;
            const char* type;
            const char* label;
        };
        const Check checks[] = {
            {m_txtOQty, "Double", "Quantity Requested"},
            {m_txtNQty, "Double", "Quantity Requested"},
            {m_txtORem, "Double", "Quantity remaining"},
            {m_txtNRem, "Double", "Quantity remaining"},
            {m_txtOPersons, "Long", "The number of people assigned"},
            {m_txtNPersons, "Long", "The number of people assigned"},
            {m_txtODate, "Date", ""},
            {m_txtNDate, "Date", ""},
        };
        for (const Check& check : checks)
            if (watched == check.box) validateField(check.box, check.type, check.label);
    }
    return QWidget::eventFilter(watched, event);
}

bool Split::checksPass() {
    // The boxes are checked down the original column, then down the new one. The first box that
    // isFieldEmpty reports stops the check, so later boxes are not looked at.
    const std::pair<QLineEdit*, const char*> required[] = {
        {m_txtOQty, "quantity requested"}, {m_txtORem, "quantity remaining"},
        {m_txtODate, "requested date"},    {m_txtOPersons, "number of people assigned"},
        {m_txtNQty, "quantity requested"}, {m_txtNRem, "quantity remaining"},
        {m_txtNDate, "requested date"},    {m_txtNPersons, "number of people assigned"},
    };
    for (const auto& [box, what] : required)
        if (isFieldEmpty(box, what)) return false;
    return true;
}

void Split::on_Command1_clicked() {
    // The window stays disabled while checking and writing, so a second press cannot start a
    // second write. Every path enables it again before any message or close.
    setEnabled(false);
    if (!checksPass()) {
        setEnabled(true);
        return;
    }
    QString code;
    try {
        code = writeSplit();
    } catch (const db::DbError& error) {
        // Rolled back: neither row changed. A further press must find the row
        // held, as the first did.
        setEnabled(true);
        // When keepEditAfterFailedSave does not keep the held edit, the window closes without the
        // cancel question.
        if (!keepEditAfterFailedSave(error, kFailed, m_rows, kLocked, "split.reedit")) {
            m_closing = true;
            close();
        }
        return;
    }
    setEnabled(true);
    m_closing = true;
    // An empty code means writeSplit found every code taken and returned before adding any row or
    // changing the held one. The window still closes after saying so.
    if (code.isEmpty()) {
        ui::msgBox(kTooMany);
    } else {
        ui::msgBox("The new split has been stored as: " + record + "  " + code);
    }
    close();
}

QString Split::writeSplit() {
    // A lost edit is raised as a lock error, so on_Command1_clicked handles it like any other
    // failed write.
    if (!m_rows.editing()) throw db::DbError(db::kErrRowLocked, kLocked);
    // The chosen split's values are converted before anything is written.
    const db::Value quantity = boxValue(m_txtOQty, "Double");
    const db::Value remaining = boxValue(m_txtORem, "Double");
    const db::Value date = boxValue(m_txtODate, "Date");
    const db::Value persons = boxValue(m_txtOPersons, "Long");

    db::Transaction transaction(m_workspace);
    // Searched inside the write lock: no other program can take the same
    // code before this one is stored.
    db::Recordset splits =
        m_database.openRecordset("SELECT FDUP FROM INFO WHERE FNUMBER = ?",
                                 db::RecordsetType::Snapshot, {db::Value(record)});
    // taken holds every code of the job, the chosen split's included. For example, taken codes a,
    // b and d give the new split c.
    QStringList taken;
    for (; !splits.eof(); splits.moveNext()) taken << splits.field(0).toString();
    splits.close();
    const std::optional<QString> code = nextSplitCode(taken);
    // With no free code, the function returns before any write.
    if (!code) return {};
    writeProbe("split.code");

    // Another record set: moving or adding on the held one would end its edit.
    db::Recordset added = m_database.openRecordset("INFO", db::RecordsetType::AppendOnly);
    // The new row takes the job number and the new code, the shared values exactly as showSplit
    // kept them (an empty price or time is written as 0), and the new column's boxes for the rest.
    added.addNew();
    added.setField("FNUMBER", db::Value(record));
    added.setField("FDUP", db::Value(*code));
    added.setField("FINVNO", m_inventory);
    added.setField("FDESCRIPT", m_description);
    added.setField("FMONEY", m_money);
    added.setField("FMINPER", m_minutes);
    added.setField("FQTY", boxValue(m_txtNQty, "Double"));
    added.setField("FREM", boxValue(m_txtNRem, "Double"));
    added.setField("FPRI", m_priority);
    added.setField("FDATE", boxValue(m_txtNDate, "Date"));
    added.setField("FPERSONS", boxValue(m_txtNPersons, "Long"));
    added.setField("FGROUP", m_group);
    added.update();
    added.close();
    writeProbe("split.added");

    // The held row is updated only after the new row is stored. Both changes become lasting
    // together at the commit.
    m_rows.setField("FQTY", quantity);
    m_rows.setField("FREM", remaining);
    m_rows.setField("FDATE", date);
    m_rows.setField("FPERSONS", persons);
    m_rows.update();
    writeProbe("split.changed");
    // This commit is reached only when every step above has succeeded; an exception thrown before
    // it skips it.
    transaction.commit();
    return *code;
}

void Split::on_Command2_clicked() {
    // Cancel sets m_closing, so closeEvent closes without asking.
    m_closing = true;
    close();
}

void Split::closeEvent(QCloseEvent* event) {
    // The question defaults to No, and answering No keeps the window open with its edit still
    // held.
    if (!m_closing && !foundNothing() &&
        ui::msgBox("Cancel Job Split?", ui::Buttons::YesNo, ui::Icon::None, ui::Answer::No) ==
            ui::Answer::No) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace supervisor
