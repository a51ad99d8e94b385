/*
 * Lets the user browse job numbers and view or edit each job's specification sheet, a SPECS row
 * keyed by FJOB, through the window's own workspace and database. load opens them and fills the
 * job and inspector lists. Choosing a job reopens its sheet as a dynaset and shows it in the
 * boxes. Edits go through m_edit, whose begin action adds a missing row and takes the row for
 * editing in a write transaction, and whose save action writes the boxes in another one. Comments
 * are rewrapped by rewrapComments to a width measured in the window's font when the user leaves
 * their box.
 */
#include "supervisor/jobs/Specs.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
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
#include "platform/ui/LeaveRule.h"
#include "platform/ui/LineFit.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/jobs/JobTexts.h"

namespace supervisor {

namespace {

// The button names the order a click switches to, not the order shown: it starts as Inventory
// while the list is by number.
const QString kSortByInventory = QStringLiteral("Sort by Inventory ID");
const QString kSortByNumber = QStringLiteral("Sort by Job Number");
const QString kBreak = QStringLiteral("\r\n");
constexpr int kCommentWidth = 45;  // in "W" characters of the window's font
constexpr int kInspectorLength = 25;

// The box keeps its lines with "\n"; the sheet stores them with CR LF.
QString boxText(const QPlainTextEdit* box) { return box->toPlainText().replace('\n', kBreak); }

// This is the inverse of boxText: stored CR LF pairs become the box's line breaks.
void setBoxText(QPlainTextEdit* box, QString text) {
    box->setPlainText(text.replace(kBreak, "\n"));
}

}  // namespace

// Cuts each CR LF line into pieces that fittingLength finds to fit and joins every piece with CR
// LF. An empty line between breaks still runs the loop once and adds just a break, so "ab", CR LF,
// CR LF, "cd" keeps its empty middle line.
QString rewrapComments(const QString& text, const ui::LineFits& fits) {
    QString result;
    // guess is passed to fittingLength as a starting length and changes only when a line is cut; a
    // line that fits whole leaves it as it was.
    qsizetype guess = 0;  // the length of the last line cut
    // A text ending in a break ends there: it has no empty last line.
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(kBreak, from);
        if (end < 0) end = text.size();
        QStringView rest = QStringView(text).sliced(from, end - from);
        do {
            // Cut at the last character that fits, inside a word if need be;
            // one character at the least.
            qsizetype length = ui::fittingLength(rest, fits, guess);
            // The max with 1 keeps the loop moving when not even one character fits, so an
            // over-wide character still gets a line of its own.
            if (length < rest.size()) guess = length = std::max<qsizetype>(length, 1);
            result += rest.first(length);
            result += kBreak;
            rest = rest.sliced(length);
        } while (!rest.isEmpty());
        // This steps past the break; once from reaches the end of the text, the loop stops.
        from = end + kBreak.size();
    }
    // The break after the last piece is dropped, so the result never ends in CR LF and an empty
    // text stays empty.
    if (result.endsWith(kBreak)) result.chop(kBreak.size());
    return result;
}

Specs::Specs(QWidget* parent) : QWidget(parent) {
    setObjectName("specs");
    setWindowTitle("Job Specification");
    ui::setChildDesign(this, {7605, 5010, ui::Border::Fixed});

    m_list = ui::named<QListWidget>(this, "List");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumWidth(ui::twipsToPixels(1300));
    auto* lblNumber = ui::named<QLabel>(this, "lblNumber", "Job Number");
    lblNumber->setBuddy(m_list);
    m_cmdSort = ui::named<QPushButton>(this, "cmdSort", kSortByInventory);

    m_lblInvNo = ui::bold(ui::named<QLabel>(this, "lblInvNo"));
    m_txtCompany = ui::entryBox(this, "txtCompany");
    m_txtCalc1 = ui::entryBox(this, "txtCalc1");
    m_txtCalc2 = ui::entryBox(this, "txtCalc2");
    m_txtCalc3 = ui::entryBox(this, "txtCalc3");
    ui::lengthLimit(m_txtCompany, 30);
    for (QLineEdit* box : {m_txtCalc1, m_txtCalc2, m_txtCalc3}) ui::lengthLimit(box, 10);
    m_cmbEmploy = ui::typedCombo(this, "cmbEmploy");
    ui::lengthLimit(m_cmbEmploy, kInspectorLength);
    m_txtDate = ui::entryBox(this, "txtDate");
    m_cmbPass = ui::named<QComboBox>(this, "cmbPass");
    // Index 0 is the empty result; showSheet maps stored values onto these three indexes.
    m_cmbPass->addItems({"", "PASS", "FAIL"});
    m_txtComments = ui::named<QPlainTextEdit>(this, "txtComments");
    m_txtComments->setTabChangesFocus(true);
    // Lines break only where the text holds breaks, so the box shows the lines that rewrapComments
    // stores.
    m_txtComments->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_cmdUpdate = ui::named<QPushButton>(this, "cmdUpdate", "Update");
    m_cmdCancelExit = ui::named<QPushButton>(this, "CmdCancelExit", EditState::closeCaption(false));

    auto* sheet = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Company:", m_txtCompany},
        {"MIL-STD 105E:", m_txtCalc1},
        {"Number of Defects Found:", m_txtCalc2},
        {"Based on 4% AQL:", m_txtCalc3},
        {"Inspection by:", m_cmbEmploy},
        {"Date:", m_txtDate},
        {"Result:", m_cmbPass},
    };
    sheet->addWidget(new QLabel("Inventory Number:", this), 0, 0);
    sheet->addWidget(m_lblInvNo, 0, 1);
    int row = 1;
    for (const auto& [caption, box] : rows) {
        sheet->addWidget(ui::labelFor(box, caption), row, 0);
        sheet->addWidget(box, row++, 1);
    }
    sheet->setColumnStretch(1, 1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lblNumber);
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(m_cmdSort);
    auto* top = new QHBoxLayout;
    top->addLayout(listColumn);
    top->addLayout(sheet, 1);
    auto* comments = new QLabel("Comments", this);
    comments->setBuddy(m_txtComments);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(
        "Any fields left blank will be printed blank on the specification sheet.", this));
    buttons->addStretch();
    buttons->addWidget(m_cmdUpdate);
    buttons->addWidget(m_cmdCancelExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(comments);
    layout->addWidget(m_txtComments, 1);
    layout->addLayout(buttons);

    QWidget* order[] = {m_list,     m_cmdSort,     m_txtCompany, m_txtCalc1,
                        m_txtCalc2, m_txtCalc3,    m_cmbEmploy,  m_txtDate,
                        m_cmbPass,  m_txtComments, m_cmdUpdate,  m_cmdCancelExit};
    // Each widget is tabbed to after the one before it in the array.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    for (QLineEdit* box : {m_txtCompany, m_txtCalc1, m_txtCalc2, m_txtCalc3, m_txtDate})
        connect(box, &QLineEdit::textChanged, this, [this] { m_edit.changed(); });
    for (QComboBox* box : {m_cmbEmploy, m_cmbPass})
        ui::onTextChange(box, this, [this] { m_edit.changed(); });
    m_txtDate->installEventFilter(this);
    m_txtComments->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, &Specs::on_List_currentRowChanged);
    connect(m_cmdSort, &QPushButton::clicked, this, &Specs::on_cmdSort_clicked);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &Specs::on_cmdUpdate_clicked);
    connect(m_cmdCancelExit, &QPushButton::clicked, this, &Specs::on_CmdCancelExit_clicked);

    // m_edit calls these back: begin takes the row for editing, save writes it, and stored and
    // showStored give or reshow what the row holds.
    m_edit.setActions({
        .begin = [this] { return beginSpecsEdit(); },
        .save = [this] { return updateRecords(); },
        .cancel = [this] { m_sheet.cancelUpdate(); },
        .show = [this](bool editing) { showEditState(editing); },
        .stored = [this] { return sheetValues(); },
        .showStored = [this] { showJob(); },
    });
}

Specs::~Specs() {
    // Closing the row and the workspace lets go of the lock of an open edit.
    if (m_sheet.isOpen()) m_sheet.close();
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void Specs::load() {
    // The window reads and writes through this workspace and database rather than mainDb, and the
    // destructor closes both.
    m_workspace = db::Workspace("specsedit");
    m_database = m_workspace.openDatabase(databasePath);
    m_jobs = readJobs();
    if (m_jobs.empty()) {
        nothingToShow(kNoJobRecords);
        return;
    }
    // An empty entry first: no inspector.
    const QStringList names =
        QStringList{QString()} +
        firstColumnTexts(
            m_database,
            "SELECT FNAME FROM EMPLOY WHERE FNAME IS NOT NULL AND FNAME <> '' ORDER BY FNAME");
    {
        // The inspector list is filled under Loading, so choosing its first entry does not count
        // as a change.
        EditState::Loading loading(m_edit);
        ui::fillList(m_cmbEmploy, names, ui::Chosen::First);
    }
    fillList(m_jobs);
    // fillList left no current row, so row 0 here emits currentRowChanged and shows the first job.
    m_list->setCurrentRow(0);
}

std::vector<Specs::Job> Specs::readJobs() {
    // There is one entry per job number, with an inventory id from its rows, ordered by that id or
    // by number as m_inventoryOrder says.
    db::Recordset rows = m_database.openRecordset(
        QString("SELECT FNUMBER, first(FINVNO) AS finvnum FROM INFO GROUP BY FNUMBER ORDER BY ") +
            (m_inventoryOrder ? "finvnum" : "FNUMBER"),
        db::RecordsetType::Snapshot);
    std::vector<Job> jobs;
    for (; !rows.eof(); rows.moveNext())
        jobs.push_back({rows.field(0).toString(), rows.field(1).toString()});
    rows.close();
    return jobs;
}

void Specs::fillList(const std::vector<Job>& jobs) {
    // Signals are blocked, so clearing and refilling never run on_List_currentRowChanged, and
    // m_jobRow is reset so no old row is returned to.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QStringList numbers;
    for (const Job& job : jobs) numbers << job.number;
    m_list->addItems(numbers);
    m_list->setCurrentRow(-1);
    m_jobRow = -1;
}

void Specs::on_cmdSort_clicked() {
    // The order is toggled before the read so the read uses the new order; showEditState disables
    // the button during an edit, so no open edit is lost by the refill.
    m_inventoryOrder = !m_inventoryOrder;
    m_cmdSort->setText(m_inventoryOrder ? kSortByNumber : kSortByInventory);
    tryEngineWork([this] {
        std::vector<Job> jobs = readJobs();
        if (jobs.empty()) {
            closeShowingNothing(kAllRecordsDeleted);
            return;
        }
        m_jobs = std::move(jobs);
        fillList(m_jobs);
        m_list->setCurrentRow(0);
    });
}

void Specs::on_List_currentRowChanged(int row) {
    // Row -1 comes from clearing the list.
    if (row < 0 || m_edit.reselecting()) return;
    // When mayLeave refuses, the lambda puts the list back on the job still shown, or on row 0 if
    // that row is gone.
    if (!m_edit.mayLeave([this] {
            m_list->setCurrentRow(m_jobRow >= 0 && m_jobRow < m_list->count() ? m_jobRow : 0);
        }))
        return;
    m_jobRow = row;
    m_job = m_list->item(row)->text();
    showJob();
}

void Specs::openSheet() {
    if (m_sheet.isOpen()) m_sheet.close();
    // As the file holds it now, not as it was when the window opened.
    m_sheet = m_database.openRecordset("SELECT * FROM SPECS WHERE FJOB = ?",
                                       db::RecordsetType::Dynaset, {db::Value(m_job)});
}

void Specs::showJob() {
    EditState::Loading loading(m_edit);
    // The label shows the inventory id of the matching job in m_jobs; with no match it keeps its
    // old text.
    for (const Job& job : m_jobs)
        if (job.number == m_job) m_lblInvNo->setText(job.inventoryId);
    // A sheet that cannot be opened is replaced by an unopened recordset, so showSheet fills every
    // box empty.
    if (!tryEngineWork([this] { openSheet(); })) {
        if (m_sheet.isOpen()) m_sheet.close();
        m_sheet = db::Recordset();
    }
    showSheet();
}

void Specs::showSheet() {
    EditState::Loading loading(m_edit);
    const bool found = m_sheet.isOpen() && !m_sheet.eof();
    const auto text = [&](const char* field) {
        return found ? regional::entryText(m_sheet.field(field)) : QString();
    };
    m_txtCompany->setText(text("FCOMPANY"));
    m_txtCalc1->setText(text("FCALC1"));
    m_txtCalc2->setText(text("FCALC2"));
    m_txtCalc3->setText(text("FCALC3"));
    setBoxText(m_txtComments, text("FCOMMENTS"));
    m_commentsShown = m_txtComments->toPlainText();
    m_cmbEmploy->setEditText(text("FINSPECT"));
    m_txtDate->setText(text("FDATE"));
    const QString result = text("FPASS");
    // Anything stored but "PASS" is a failed inspection.
    m_cmbPass->setCurrentIndex(result.isEmpty() ? 0 : result == "PASS" ? 1 : 2);
    m_edit.shown(sheetValues());
}

EditState::StoredValues Specs::sheetValues() const {
    // A job without a sheet shows what an empty sheet holds.
    const QStringList fields = {"FCOMPANY",  "FCALC1",   "FCALC2", "FCALC3",
                                "FCOMMENTS", "FINSPECT", "FDATE",  "FPASS"};
    // This gives one Null for each of the eight fields, in the same order valuesOf reads them.
    if (!m_sheet.isOpen() || m_sheet.eof())
        return EditState::StoredValues(fields.size(), db::Value::null());
    return EditState::valuesOf(m_sheet, fields);
}

bool Specs::beginSpecsEdit() {
    try {
        {
            // The test for the row and its addition under one write lock:
            // no second row for the job, whoever begins at the same moment.
            db::Transaction transaction(m_workspace);
            db::Recordset found =
                m_database.openRecordset("SELECT 1 FROM SPECS WHERE FJOB = ? LIMIT 1",
                                         db::RecordsetType::Snapshot, {db::Value(m_job)});
            const bool missing = found.eof();
            found.close();
            if (missing) {
                writeProbe("specs.checked");
                db::Recordset added =
                    m_database.openRecordset("SPECS", db::RecordsetType::AppendOnly);
                added.addNew();
                added.setField("FJOB", db::Value(m_job));
                added.update();
                added.close();
            }
            // The row held before the write lock goes: the program that added
            // it edits it, not one that was waiting to look for it.
            openSheet();
            // When the row is still not found, the transaction commits with nothing held and the
            // code falls through to show the stored sheet and return false.
            const bool held = !m_sheet.eof();
            if (held) m_sheet.edit();
            transaction.commit();
            // This is the only way out with the row in edit; every other path, a thrown error
            // included, reaches showJob.
            if (held) return true;
        }
    } catch (const db::DbError& error) {
        // The transaction is left uncommitted; kRecordLocked is the text reportRowError is given
        // for a row in use.
        reportRowError(error, kRecordLocked);
    }
    // The stored sheet again, in browsing.
    showJob();
    return false;
}

void Specs::showEditState(bool editing) {
    m_cmdCancelExit->setText(EditState::closeCaption(editing));
    m_cmdSort->setEnabled(!editing);
    m_cmdUpdate->setEnabled(editing);
}

void Specs::on_cmdUpdate_clicked() { updateRecords(); }

void Specs::on_CmdCancelExit_clicked() {
    if (!m_edit.editing()) {
        close();
        return;
    }
    m_edit.cancel();
    showJob();
}

bool Specs::updateRecords() {
    // With no edit open there is nothing to save, and that counts as success, so Update and
    // m_edit's save action can call this at any time.
    if (!m_edit.editing()) return true;
    // A date the sheet cannot hold is refused as on leaving its box, not
    // left to fail the save with a message that would not say why.
    if (!m_txtDate->text().isEmpty() && !checkFieldRange(m_txtDate, "Date", "")) return false;
    try {
        saveSheet();
    } catch (const db::DbError& error) {
        // Rolled back: the edit stays open with the boxes as typed.
        if (!keepEditAfterFailedSave(error, kSaveFailed, m_sheet, kRecordLocked)) {
            m_edit.ended();
            showJob();
        }
        return false;
    }
    // The saved comments become the new baseline, so a later save writes FCOMMENTS only if they
    // change again.
    m_commentsShown = m_txtComments->toPlainText();
    m_edit.ended();
    return true;
}

bool Specs::commentsChanged() const { return m_txtComments->toPlainText() != m_commentsShown; }

void Specs::saveSheet() {
    const auto text = [](const QString& value) { return toFieldValue(db::Value(value), "Text"); };
    db::Transaction transaction(m_workspace);
    m_sheet.setField("FCOMPANY", text(m_txtCompany->text()));
    m_sheet.setField("FCALC1", text(m_txtCalc1->text()));
    m_sheet.setField("FCALC2", text(m_txtCalc2->text()));
    m_sheet.setField("FCALC3", text(m_txtCalc3->text()));
    // Comments nobody changed keep their line breaks as stored.
    if (commentsChanged()) m_sheet.setField("FCOMMENTS", text(boxText(m_txtComments)));
    m_sheet.setField("FINSPECT", text(m_cmbEmploy->currentText()));
    m_sheet.setField("FDATE", toFieldValue(db::Value(m_txtDate->text()), "Date"));
    m_sheet.setField("FPASS", text(m_cmbPass->currentText()));
    m_sheet.update();
    writeProbe("specs.saved");
    transaction.commit();
}

bool Specs::eventFilter(QObject* watched, QEvent* event) {
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_txtDate) {
            // The normal form of a date nobody typed starts no edit.
            std::optional<EditState::Loading> quiet;
            if (!m_edit.editing()) quiet.emplace(m_edit);
            validateField(m_txtDate, "Date", "");
        } else if (watched == m_txtComments) {
            on_txtComments_left();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Specs::on_txtComments_left() {
    // Merely visiting the box changes nothing: no edit, the text as stored.
    if (m_formatting || !commentsChanged()) return;
    m_formatting = true;
    const QFontMetrics metrics(font());
    // The limit is the width of 45 'W's in the window's font; if a W is 10 pixels wide, a line
    // fits up to 450 pixels.
    const int limit = metrics.horizontalAdvance(QString(kCommentWidth, QChar('W')));
    const QString wrapped = rewrapComments(boxText(m_txtComments), [&](QStringView line) {
        return metrics.horizontalAdvance(line.toString()) <= limit;
    });
    {
        // The refill runs under Loading and then changed() is called once, so the rewrap counts as
        // one change of the comments.
        EditState::Loading loading(m_edit);
        setBoxText(m_txtComments, wrapped);
    }
    m_formatting = false;
    m_edit.changed();
}

void Specs::closeEvent(QCloseEvent* event) {
    // A window that said it has nothing to show asks nothing.
    if (!foundNothing() && !m_edit.askSaveChanges()) {
        // When askSaveChanges refuses, the window stays open with the edit as it was.
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace supervisor
