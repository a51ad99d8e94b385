/*
 * Edits archived jobs in one job archive table. The job list has one line per job number and
 * archive time, and choosing a line reads that job's splits. Saving writes the shown split's
 * dates, quantities and finish flag to its row. In the same transaction it writes the job-wide
 * fields to every split with the same number and archive time. load() turns the chooser's name
 * into m_table and m_source, the quoted name every query uses. Sorting and grouping rebuild the
 * list only after a pending edit is resolved, and a vanished job or an emptied archive is
 * reported.
 */
#include "supervisor/archive/InfoArchEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
#include "platform/ui/LeaveRule.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/archive/ArchiveMessages.h"
#include "supervisor/archive/ArchiveTables.h"
#include "supervisor/jobs/JobTexts.h"

namespace supervisor {

namespace {

const QString kCloseSplit =
    QStringLiteral("Quantity Requested has been reached.  Do you wish to close this split?");
const QString kSortByInventory = QStringLiteral("Sort by Inventory ID");
const QString kSortByNumber = QStringLiteral("Sort by Job Number");
const QString kAllGone = QStringLiteral("All archived jobs have been restored or deleted!");
const QString kJobGone = QStringLiteral("This archived job no longer exists.");

// What a job line keeps beside its text.
constexpr int kJobRole = Qt::UserRole;
// The line keeps the archive time as ISO text in its own role, so a job is found again without
// parsing the displayed regional date.
constexpr int kArchivedRole = Qt::UserRole + 1;

// The job number padded to 10 characters, " - " and the archive time.
QString jobLine(const QString& job, const db::Value& archived) {
    // The time is in the regional general format, so the line is for display only; the roles carry
    // the keys.
    return padText(job, 10) + " - " + regional::generalDateText(archived);
}

}  // namespace

InfoArchEdit::InfoArchEdit(QWidget* parent) : JobEditorWindow("infoarchedit.reedit", parent) {
    setObjectName("infoArchEdit");
    ui::setChildDesign(this, {9200, 5600, ui::Border::Fixed});

    m_list = makeJobList(3600);
    ui::useListFont(m_list);
    makeSplitList();
    m_cmdSort = ui::named<QPushButton>(this, "cmdSort", kSortByInventory);
    m_chkDate = ui::named<QCheckBox>(this, "chkDate", "Group by Date");
    makeEditControls(
        {.withCut = false, .allClosedName = "chkTFinish", .remainingLabel = "remaining quantity"});

    arrange(m_list, "Job Number - Date/Time Archived", m_cmdSort, m_chkDate, {});

    connect(m_list, &QListWidget::currentRowChanged, this,
            &InfoArchEdit::on_List_currentRowChanged);
    connect(m_cmdSort, &QPushButton::clicked, this, &InfoArchEdit::on_cmdSort_clicked);
    connect(m_chkDate, &QCheckBox::clicked, this, &InfoArchEdit::on_chkDate_clicked);
    connect(m_boxes.ChkFinish, &QCheckBox::clicked, this, &InfoArchEdit::on_ChkFinish_clicked);

    // Starts with the split list empty and the edit frames disabled.
    showNoJob();
}

void InfoArchEdit::load() {
    // right(4) is the year of "info2003"; it is shown even when the name does not parse.
    setWindowTitle(table.right(4) + " Job Archive Database");
    m_table = ArchiveTable::fromChooserTable(table);
    // m_source stays empty when the name does not parse, and fillJobList then returns before any
    // SQL uses it.
    if (m_table) m_source = m_table->quoted();
    openWorkspace();
    m_boxes.fillInventoryIds(m_database, m_edit);
    m_chkDate->setChecked(true);
    // A name that does not parse, a missing table, or one found empty and dropped all show the
    // empty-archive message.
    if (!fillJobList()) nothingToShow(kNoArchiveRecords);
}

// --- The job list -------------------------------------------------------------

bool InfoArchEdit::fillJobList() {
    if (!m_table) return false;
    // Grouping by archive time and job number gives one line per archiving of a job, however many
    // splits it has. first(FINVNO) orders a group by an inventory ID taken from its rows.
    QString sql =
        "SELECT FNUMBER, archived FROM " + m_source + " GROUP BY archived, FNUMBER ORDER BY ";
    const bool byDate = m_chkDate->isChecked();
    // Example: inventory order with Group by Date sorts by archive time, then inventory ID, then
    // job number.
    if (m_inventoryOrder)
        sql += byDate ? "archived, first(FINVNO), FNUMBER" : "first(FINVNO), FNUMBER, archived";
    else
        sql += byDate ? "archived, FNUMBER" : "FNUMBER, archived";
    std::vector<std::pair<QString, db::Value>> jobs;
    // A table gone meanwhile holds no job.
    if (hasArchiveTable(m_database, *m_table)) {
        db::Recordset rows = m_database.openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext())
            jobs.emplace_back(rows.field(0).toString(), rows.field(1));
        rows.close();
    }
    // Empty because the table is missing or has no rows. Only a table with no rows is dropped, and
    // the caller decides what to show.
    if (jobs.empty()) {
        dropArchiveTableIfEmpty(m_database, *m_table);
        return false;
    }

    // Blocked so that clearing and refilling do not reach on_List_currentRowChanged and start a
    // choice for each step.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    int shown = -1;
    for (const auto& [job, archived] : jobs) {
        auto* line = new QListWidgetItem(jobLine(job, archived), m_list);
        line->setData(kJobRole, job);
        if (!archived.isNull()) line->setData(kArchivedRole, archived.toDate().toIso());
        // GROUP BY makes each number and time pair unique, so at most one line matches the job
        // shown before.
        if (m_jobRow >= 0 && job == m_job && archived == m_archived) shown = m_list->count() - 1;
    }
    // The shown job's line again, without reading it again.
    m_list->setCurrentRow(shown);
    // -1 when the shown job is no longer listed, so no line counts as the shown job.
    m_jobRow = shown;
    return true;
}

void InfoArchEdit::rebuildJobList() {
    // No jobs are left, because every one was restored or deleted or the table is gone, so the
    // window closes with kAllGone.
    if (!fillJobList()) closeShowingNothing(kAllGone);
}

void InfoArchEdit::on_cmdSort_clicked() {
    // A cancelled save question leaves the order and the button text as they were.
    if (!resolveEdit()) return;
    m_inventoryOrder = !m_inventoryOrder;
    m_cmdSort->setText(m_inventoryOrder ? kSortByNumber : kSortByInventory);
    tryEngineWork([this] { rebuildJobList(); });
}

void InfoArchEdit::on_chkDate_clicked() {
    if (!resolveEdit()) {
        const QSignalBlocker quiet(m_chkDate);
        // The click already flipped the box, so it is set back quietly to keep the box in step
        // with the grouping the list shows.
        m_chkDate->setChecked(!m_chkDate->isChecked());
        return;
    }
    // The same order with the other grouping.
    tryEngineWork([this] { rebuildJobList(); });
}

bool InfoArchEdit::resolveEdit() {
    // Nothing pending: the caller may go ahead.
    if (!m_edit.editing()) return true;
    // false when the user cancels the question, and the caller then changes nothing.
    if (!m_edit.askSaveChanges()) return false;
    // Saved, or discarded: the shown split as stored.
    runChoice([this] { showSplit(); });
    return true;
}

// --- Choosing a job and a split ---------------------------------------------------

void InfoArchEdit::choiceFailed() { showNoJob(); }

void InfoArchEdit::on_List_currentRowChanged(int row) {
    // Row -1 comes from clearing the list. A reselection is the edit state putting the selection
    // back, which must not start a new choice.
    if (row < 0 || m_edit.reselecting()) return;
    // When the pending edit is kept, the lambda returns the selection to the job that is still
    // being edited.
    if (!m_edit.mayLeave([this] { m_list->setCurrentRow(m_jobRow); })) return;
    // Updated only after leaving is allowed.
    m_jobRow = row;
    runChoice([this] { chooseJob(); });
}

void InfoArchEdit::chooseJob() {
    QListWidgetItem* line = m_list->item(m_jobRow);
    m_job = line->data(kJobRole).toString();
    const QVariant stamp = line->data(kArchivedRole);
    db::Date archived;
    // A missing or unparsable stamp becomes NULL, which the queries' IS comparison still matches.
    m_archived = stamp.isValid() && db::Date::fromIso(stamp.toString(), archived)
                     ? db::Value::fromDate(archived)
                     : db::Value::null();
    // The first split is chosen only when readJob() found the job's rows.
    if (readJob()) m_dupList->setCurrentRow(0);
}

QString InfoArchEdit::jobRowsQuery(const QString& fields, db::Params& params) const {
    // The archive time is compared with IS, so a NULL time matches NULL rows, where = would match
    // none.
    params = {db::Value(m_job), m_archived};
    return "SELECT " + fields + " FROM " + m_source +
           " WHERE FNUMBER = ? AND archived IS ? ORDER BY FDUP";
}

JobSums InfoArchEdit::readSums() {
    // The same job and archive time as jobRowsQuery, with the same two parameters.
    return readJobSums(m_database, m_source + " WHERE FNUMBER = ? AND archived IS ?",
                       {db::Value(m_job), m_archived});
}

void InfoArchEdit::jobGone() {
    // Restored or deleted since the list was read.
    if (m_jobRows.isOpen()) m_jobRows.close();
    // Replaced with an empty recordset, so no row of the gone job is left to edit.
    m_jobRows = db::Recordset();
    // No job is shown, so fillJobList will not look for one to select again.
    m_jobRow = -1;
    showNoJob();
    ui::msgBox(kJobGone);
    // This can close the window when the gone job was the last one.
    rebuildJobList();
}

void InfoArchEdit::showSplitValues() {
    m_boxes.showRow(m_jobRows);
    m_stored = storedSplitOf(m_jobRows);
    m_boxes.ChkFinish->setChecked(m_stored.finish);
    for (QWidget* frame : {m_boxes.jobFrame, m_boxes.splitFrame, m_boxes.progressFrame})
        frame->setEnabled(true);
    calcFields();
}

void InfoArchEdit::showNoJob() {
    // Nothing to edit and no figures until a job is chosen.
    EditState::Loading loading(m_edit);
    const QSignalBlocker quiet(m_dupList);
    m_dupList->clear();
    // -1: no split is current.
    m_splitRow = -1;
    m_boxes.clear();
    for (QWidget* frame : {m_boxes.jobFrame, m_boxes.splitFrame, m_boxes.progressFrame})
        frame->setEnabled(false);
}

// --- Editing ------------------------------------------------------------------------

void InfoArchEdit::on_ChkFinish_clicked() {
    // The finish box counts as an edit; the figures are recomputed with its new state.
    m_edit.changed();
    calcFields();
}

// --- Saving and the figures ----------------------------------------------------------

bool InfoArchEdit::saveChecksPass() {
    // The checks short-circuit in order, so values are converted only after the required fields
    // are filled and the description has passed its quote check.
    return m_boxes.requiredFilled() && checkNoQuote(m_boxes.txtDescript->text(), "Description") &&
           m_boxes.valuesConvert();
}

void InfoArchEdit::saveSplit() {
    const auto fieldValue = [](const QString& text, const char* type) {
        return toFieldValue(db::Value(text), type);
    };
    // Every value converted, and the close question answered, before the
    // transaction begins.
    const db::Value requestDate = fieldValue(m_boxes.txtDate->text(), "Date");
    const db::Value startDate = fieldValue(m_boxes.txtBDate->text(), "Date");
    const db::Value requested = fieldValue(m_boxes.txtQty->text(), "Double");
    const db::Value remaining = fieldValue(m_boxes.txtRem->text(), "Double");
    const db::Value people = fieldValue(m_boxes.txtPerson->text(), "Long");
    const db::Value money = fieldValue(m_boxes.txtMoney->text(), "Currency");
    const db::Value minutes = fieldValue(m_boxes.txtMinPer->text(), "Double");
    const db::Value description = fieldValue(m_boxes.txtDescript->text(), "Text");
    const db::Value priority = fieldValue(m_boxes.txtPri->text(), "Byte");
    const db::Value group = fieldValue(m_boxes.txtGroup->text(), "Long");
    // Example: 50 requested, 0 remaining and the box clear asks whether to close the split. A
    // blank or zero requested quantity never asks.
    if (!m_boxes.ChkFinish->isChecked() && !requested.isNull() && requested.toDouble() != 0.0 &&
        !remaining.isNull() && remaining.toDouble() == 0.0) {
        if (ui::msgBox(kCloseSplit, ui::Buttons::YesNo, ui::Icon::None, ui::Answer::Yes) ==
            ui::Answer::Yes) {
            m_boxes.ChkFinish->setChecked(true);
            // Called by hand because setChecked does not emit clicked, so the edit mark and
            // figures would not otherwise follow.
            on_ChkFinish_clicked();
        }
    }

    // Both writes share this transaction. A throw before commit() leaves it uncommitted.
    db::Transaction transaction(m_workspace);
    m_jobRows.setField("FDATE", requestDate);
    m_jobRows.setField("FBEGIN", startDate);
    m_jobRows.setField("FQTY", requested);
    m_jobRows.setField("FREM", remaining);
    m_jobRows.setField("FPERSONS", people);
    m_jobRows.setField("FFINISH", db::Value::fromBool(m_boxes.ChkFinish->isChecked()));
    // Only the shown split's row gets the per-split fields.
    m_jobRows.update();
    writeProbe("infoarchedit.split");
    // Every split of the job at its archive time; it fails as a whole when
    // another program holds one of them.
    m_database.execute("UPDATE " + m_source +
                           " SET FINVNO = ?, FMONEY = ?, FMINPER = ?, FDESCRIPT = ?, FPRI = ?, "
                           "FGROUP = ? WHERE FNUMBER = ? AND archived IS ?",
                       {db::Value(m_boxes.cmbInvNo->currentText()), money, minutes, description,
                        priority, group, db::Value(m_job), m_archived});
    writeProbe("infoarchedit.job");
    transaction.commit();
}

}  // namespace supervisor
