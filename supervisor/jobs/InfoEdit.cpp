#include "supervisor/jobs/InfoEdit.h"

#include <algorithm>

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
#include "core/ItemValues.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/RowLocks.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/jobs/JobTexts.h"

namespace supervisor {

namespace {

const QString kCloseSplit =
    QStringLiteral("No items remain to be made.  Do you wish to close this split?");
const QString kSortByInventory = QStringLiteral("Sort by Inventory ID");
const QString kSortByNumber = QStringLiteral("Sort by Job Number");

// The entry of a split without a priority when the list is grouped; no
// priority can be 999, since priorities are 0 to 255.
constexpr int kNoPriority = 999;

// The value of the priority condition `FPRI IS ?` of a grouped entry.
db::Value priorityValue(int priority) {
    return priority == kNoPriority ? db::Value::null()
                                   : db::Value::fromByte(static_cast<std::uint8_t>(priority));
}

// What a renumbering leaves as it was, and no other program's routine work
// changes (a packaging draw-down changes FREM and FFINISH, Update Job
// Totals FINCOME and FCOST): a row found in a renumbered split's place with
// any of these changed is another job's row, which took the place of the
// deleted split.
const QStringList kKeptByRenumbering = {"FDUP",    "FINVNO",   "FDESCRIPT", "FMONEY",
                                        "FMINPER", "FPERSONS", "FGROUP",    "FQTY",
                                        "FDATE",   "FBEGIN",   "FCUT",      "FCLOSDATE"};

}  // namespace

InfoEdit::InfoEdit(QWidget* parent) : JobEditorWindow("infoedit.reedit", parent) {
    setObjectName("infoEdit");
    setWindowTitle("Job Information Database");
    ui::setChildDesign(this, {9200, 5600, ui::Border::Fixed});

    // The lists, in reading order first.
    m_list = makeJobList(1300);
    makeSplitList();
    m_cmdSort = ui::named<QPushButton>(this, "cmdSort", kSortByInventory);
    m_chkPri = ui::named<QCheckBox>(this, "ChkPri", "Group By Priority");
    makeEditControls({.withCut = true, .allClosedName = "chkTfinish"});

    m_lblCl = ui::named<QLabel>(this, "LblCl", "Close Date:");
    m_lblOse = ui::named<QLabel>(this, "lblOse");

    arrange(m_list, "Job Number", m_cmdSort, m_chkPri, {m_lblCl, m_lblOse});

    connect(m_list, &QListWidget::currentRowChanged, this, &InfoEdit::on_List_currentRowChanged);
    connect(m_cmdSort, &QPushButton::clicked, this, &InfoEdit::on_cmdSort_clicked);
    connect(m_chkPri, &QCheckBox::clicked, this, &InfoEdit::on_ChkPri_clicked);
    connect(m_boxes.ChkFinish, &QCheckBox::clicked, this, &InfoEdit::on_ChkFinish_clicked);
    connect(m_boxes.chkcut, &QCheckBox::clicked, this, &InfoEdit::on_chkcut_clicked);

    showCloseDate(false, db::Value::null());
}

void InfoEdit::load() {
    openWorkspace();
    const QStringList jobs = fillJobList();
    if (jobs.isEmpty()) {
        nothingToShow(kNoJobRecords);
        return;
    }
    // The item list is read once, for the window's life.
    m_boxes.fillInventoryIds(m_database, m_edit);
    m_list->setCurrentRow(0);
}

// --- The job list -----------------------------------------------------------

QStringList InfoEdit::fillJobList() {
    const bool grouped = m_chkPri->isChecked();
    QString sql = grouped ? "SELECT FNUMBER, FPRI FROM INFO GROUP BY FPRI, FNUMBER ORDER BY FPRI, "
                          : "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY ";
    sql += m_inventoryOrder ? "first(FINVNO), FNUMBER" : "FNUMBER";
    db::Recordset rows = m_database.openRecordset(sql, db::RecordsetType::Snapshot);
    QStringList jobs;
    std::vector<int> priorities;
    for (; !rows.eof(); rows.moveNext()) {
        jobs << rows.field(0).toString();
        if (grouped) {
            const db::Value priority = rows.field(1);
            priorities.push_back(priority.isNull() ? kNoPriority : priority.toLong());
        }
    }
    rows.close();
    if (jobs.isEmpty()) return jobs;

    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // All at once: added one by one, each entry would make the view look
    // at the whole list again.
    m_list->addItems(jobs);
    if (grouped)
        for (int i = 0; i < jobs.size(); ++i) m_list->item(i)->setData(Qt::UserRole, priorities[i]);
    m_list->setCurrentRow(-1);
    m_jobRow = -1;
    return jobs;
}

void InfoEdit::rebuildJobList(int near) {
    if (fillJobList().isEmpty()) {
        closeShowingNothing(kAllRecordsDeleted);
        return;
    }
    m_list->setCurrentRow(std::clamp(near, 0, static_cast<int>(m_list->count()) - 1));
}

void InfoEdit::on_cmdSort_clicked() {
    m_inventoryOrder = !m_inventoryOrder;
    m_cmdSort->setText(m_inventoryOrder ? kSortByNumber : kSortByInventory);
    tryEngineWork([this] { rebuildJobList(); });
}

void InfoEdit::on_ChkPri_clicked() {
    // The same order, with or without grouping.
    tryEngineWork([this] { rebuildJobList(); });
}

// --- Choosing a job and a split -----------------------------------------------

void InfoEdit::on_List_currentRowChanged(int row) {
    if (row < 0 || m_edit.reselecting()) return;
    if (!m_edit.mayLeave([this] {
            m_list->setCurrentRow(m_jobRow >= 0 && m_jobRow < m_list->count() ? m_jobRow : 0);
        }))
        return;
    m_jobRow = row;
    runChoice([this] { chooseJob(); });
}

void InfoEdit::chooseJob(const QString& split) {
    QListWidgetItem* entry = m_list->item(m_jobRow);
    m_job = entry->text();
    const QVariant data = entry->data(Qt::UserRole);
    m_priority = data.isValid() ? std::optional<int>(data.toInt()) : std::nullopt;

    if (!readJob()) return;
    const QList<QListWidgetItem*> found = m_dupList->findItems(split, Qt::MatchFixedString);
    m_dupList->setCurrentRow(split.isEmpty() || found.isEmpty() ? 0 : m_dupList->row(found[0]));
}

QString InfoEdit::jobRowsQuery(const QString& fields, db::Params& params) const {
    params = {db::Value(m_job)};
    QString sql = "SELECT " + fields + " FROM INFO WHERE FNUMBER = ?";
    if (m_priority) {
        sql += " AND FPRI IS ?";
        params.push_back(priorityValue(*m_priority));
    }
    return sql + " ORDER BY FDUP";
}

JobSums InfoEdit::readSums() { return readJobSums(m_database, m_job); }

void InfoEdit::jobGone() {
    // The clerk stays where the job stood: on the job that followed it.
    const int near = m_jobRow;
    ui::msgBox(kRecordDeleted);
    rebuildJobList(near);
}

void InfoEdit::splitGone() {
    // Where the shown split's row stands now, if anywhere.
    std::optional<SplitPlace> place;
    if (m_shownRow >= 0) place = splitPlace(m_shownRow);
    if (!place) {
        const QStringList codes = readSplitCodes();
        if (codes.isEmpty()) {
            jobGone();
            return;
        }
        // Deleted: the split that followed it in the list.
        const int near = std::min(m_splitRow, static_cast<int>(codes.size()) - 1);
        ui::msgBox(kRecordDeleted);
        fillSplitList(codes);
        openJobRows();
        m_sums = readSums();
        m_dupList->setCurrentRow(std::max(near, 0));
        return;
    }
    // Renumbered, or moved to another priority of a grouped list: the
    // clerk follows it.
    const int near = m_jobRow;
    ui::msgBox(place->job.compare(m_job, Qt::CaseInsensitive) != 0 ? kJobRenumbered.arg(place->job)
                                                                   : EditState::kChangedElsewhere);
    if (fillJobList().isEmpty()) {
        closeShowingNothing(kAllRecordsDeleted);
        return;
    }
    const bool grouped = m_chkPri->isChecked();
    const int priority = place->priority.isNull() ? kNoPriority : place->priority.toLong();
    int entry = -1;
    for (int i = 0; i < m_list->count() && entry < 0; ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (item->text().compare(place->job, Qt::CaseInsensitive) == 0 &&
            (!grouped || item->data(Qt::UserRole).toInt() == priority))
            entry = i;
    }
    if (entry < 0) {
        // Gone again meanwhile: the neighbouring job.
        m_list->setCurrentRow(std::clamp(near, 0, static_cast<int>(m_list->count()) - 1));
        return;
    }
    m_edit.reselect([this, entry] { m_list->setCurrentRow(entry); });
    m_jobRow = entry;
    chooseJob(place->split);
}

std::optional<InfoEdit::SplitPlace> InfoEdit::splitPlace(db::Bookmark row) {
    db::Recordset found =
        m_database.openRecordset("SELECT * FROM INFO WHERE rowid = ?", db::RecordsetType::Snapshot,
                                 {db::Value::fromDouble(static_cast<double>(row))});
    std::optional<SplitPlace> place;
    if (!found.eof()) {
        const QString job = found.field("FNUMBER").toString();
        // Under its own number the row is the job's, wherever it came from.
        if (jobKey(job) == jobKey(m_job) ||
            EditState::valuesOf(found, kKeptByRenumbering) == m_shownKept)
            place = SplitPlace{job, found.field("FPRI"), found.field("FDUP").toString()};
    }
    found.close();
    return place;
}

void InfoEdit::showSplitValues() {
    const db::Recordset& row = m_jobRows;
    m_boxes.showRow(row);
    m_shownKept = EditState::valuesOf(row, kKeptByRenumbering);
    m_stored = storedSplitOf(row);
    m_boxes.ChkFinish->setChecked(m_stored.finish);
    showCloseDate(m_stored.finish, m_stored.finish ? row.field("FCLOSDATE") : db::Value::null());
    m_boxes.chkcut->setChecked(m_stored.cut);
    calcFields();
}

void InfoEdit::showCloseDate(bool shown, const db::Value& date) {
    m_closeDateShown = shown;
    m_closeDate = shown ? date : db::Value::null();
    m_lblCl->setVisible(shown);
    m_lblOse->setVisible(shown);
    m_lblOse->setText(regional::generalDateText(m_closeDate));
}

// --- Editing ------------------------------------------------------------------

void InfoEdit::showEditState(bool editing) {
    JobEditorWindow::showEditState(editing);
    m_cmdSort->setEnabled(!editing);
    m_chkPri->setEnabled(!editing);
}

void InfoEdit::on_ChkFinish_clicked() {
    if (m_closeDateShown)
        showCloseDate(false, db::Value::null());
    else
        showCloseDate(true, db::Value::fromDateTime(ui::now()));
    m_edit.changed();
    calcFields();
}

void InfoEdit::on_chkcut_clicked() {
    m_edit.changed();
    calcFields();
}

// --- Saving and the figures -----------------------------------------------------

bool InfoEdit::saveChecksPass() {
    return checkNoQuote(m_boxes.txtDescript->text(), "Description") && m_boxes.requiredFilled() &&
           m_boxes.valuesConvert();
}

void InfoEdit::saveSplit() {
    // The split's own values, into the edit buffer only: nothing is written
    // before the close question is answered.
    const auto fieldValue = [](QWidget* box, const char* type) {
        const QString text = qobject_cast<QLineEdit*>(box)->text();
        return toFieldValue(db::Value(text), type);
    };
    m_jobRows.setField("FDATE", fieldValue(m_boxes.txtDate, "Date"));
    m_jobRows.setField("FBEGIN", fieldValue(m_boxes.txtBDate, "Date"));
    m_jobRows.setField("FQTY", fieldValue(m_boxes.txtQty, "Double"));
    m_jobRows.setField("FREM", fieldValue(m_boxes.txtRem, "Double"));
    m_jobRows.setField("FPRI", fieldValue(m_boxes.txtPri, "Byte"));
    m_jobRows.setField("FGROUP", fieldValue(m_boxes.txtGroup, "Long"));
    m_jobRows.setField("FPERSONS", fieldValue(m_boxes.txtPerson, "Long"));
    const db::Value remaining = m_jobRows.field("FREM");
    if (!remaining.isNull() && remaining.toDouble() == 0.0 && !m_boxes.ChkFinish->isChecked()) {
        // Asked with the row locked and no transaction open.
        if (ui::msgBox(kCloseSplit, ui::Buttons::YesNo, ui::Icon::None, ui::Answer::Yes) ==
            ui::Answer::Yes) {
            m_boxes.ChkFinish->setChecked(true);
            on_ChkFinish_clicked();
        }
    }

    const QString inventoryId = m_boxes.cmbInvNo->currentText();
    const db::Value money = toFieldValue(db::Value(m_boxes.txtMoney->text()), "Currency");
    const db::Value minutes = toFieldValue(db::Value(m_boxes.txtMinPer->text()), "Double");
    const db::Value priority = toFieldValue(db::Value(m_boxes.txtPri->text()), "Byte");

    db::Transaction transaction(m_workspace);
    m_jobRows.setField("FFINISH", db::Value::fromBool(m_boxes.ChkFinish->isChecked()));
    m_jobRows.setField("FCUT", db::Value::fromBool(m_boxes.chkcut->isChecked()));
    // A split closed without a date keeps none.
    if (m_closeDateShown && !m_closeDate.isNull()) m_jobRows.setField("FCLOSDATE", m_closeDate);
    m_jobRows.update();
    writeProbe("infoedit.split");
    // Every split of the job, whatever its priority; it fails as a whole when
    // another program holds one of them.
    m_database.execute(
        "UPDATE INFO SET FINVNO = ?, FMONEY = ?, FMINPER = ?, FDESCRIPT = ? WHERE FNUMBER = ?",
        {db::Value(inventoryId), money, minutes,
         toFieldValue(db::Value(m_boxes.txtDescript->text()), "Text"), db::Value(m_job)});
    writeProbe("infoedit.job");
    if (!writeItemValues(m_database, inventoryId, money, minutes, priority))
        throw db::DbError(db::kErrNoCurrentRecord,
                          QStringLiteral("The inventory item has no bill of materials."));
    transaction.commit();
}

}  // namespace supervisor
