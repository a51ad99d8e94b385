#include "supervisor/jobs/JobEditorWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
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
#include "core/RowLocks.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/jobs/JobTexts.h"

namespace supervisor {

JobEditorWindow::JobEditorWindow(const char* probe, QWidget* parent)
    : QWidget(parent), m_probe(probe) {}

JobEditorWindow::~JobEditorWindow() {
    // Closing the rows and the workspace lets go of the lock of an open edit.
    if (m_jobRows.isOpen()) m_jobRows.close();
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

namespace {

QListWidget* editorList(QWidget* parent, const char* name, int widthTwips) {
    auto* list = ui::named<QListWidget>(parent, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line each: the list need not measure every entry of a long history.
    list->setUniformItemSizes(true);
    list->setMinimumHeight(ui::twipsToPixels(2400));
    list->setMinimumWidth(ui::twipsToPixels(widthTwips));
    return list;
}

}  // namespace

QListWidget* JobEditorWindow::makeJobList(int widthTwips) {
    return editorList(this, "List", widthTwips);
}

QListWidget* JobEditorWindow::makeSplitList() {
    m_dupList = editorList(this, "DupList", 700);
    connect(m_dupList, &QListWidget::currentRowChanged, this,
            &JobEditorWindow::on_DupList_currentRowChanged);
    return m_dupList;
}

void JobEditorWindow::makeEditControls(JobEditBoxes::Design design) {
    m_boxes.build(this, design);
    m_cmdUpdate = ui::named<QPushButton>(this, "cmdUpdate", "Update");
    m_cmdCancelExit = ui::named<QPushButton>(this, "CmdCancelExit", EditState::closeCaption(false));

    m_boxes.onChange(this, [this] { m_edit.changed(); });
    for (QLineEdit* box : m_boxes.textBoxes()) box->installEventFilter(this);
    connect(m_cmdUpdate, &QPushButton::clicked, this, [this] { updateRecords(); });
    connect(m_cmdCancelExit, &QPushButton::clicked, this,
            &JobEditorWindow::on_CmdCancelExit_clicked);
    m_edit.setActions({
        .begin = [this] { return beginEdit(); },
        .save = [this] { return updateRecords(); },
        .cancel = [this] { m_jobRows.cancelUpdate(); },
        .show = [this](bool editing) { showEditState(editing); },
        .stored =
            [this] {
                // Held, the row was read as the lock was taken; after a save it
                // is read again, since the job-wide statement wrote it last.
                if (!m_jobRows.editing()) m_jobRows.setBookmark(m_jobRows.bookmark());
                return EditState::valuesOf(m_jobRows);
            },
        .showStored =
            [this] {
                runChoice([this] {
                    m_sums = readSums();  // the job's figures as stored now
                    showSplit();
                });
            },
    });
}

void JobEditorWindow::arrange(QListWidget* jobList, const QString& heading, QWidget* sort,
                              QWidget* grouping, std::initializer_list<QWidget*> bottomLeft) {
    auto* lists = new QGridLayout;
    lists->addWidget(ui::labelFor(jobList, heading), 0, 0);
    lists->addWidget(ui::labelFor(m_dupList, "Split"), 0, 1);
    lists->addWidget(jobList, 1, 0);
    lists->addWidget(m_dupList, 1, 1);
    lists->addWidget(sort, 2, 0, 1, 2);
    lists->addWidget(grouping, 3, 0, 1, 2);
    auto* frames = new QVBoxLayout;
    frames->addWidget(m_boxes.jobFrame);
    frames->addWidget(m_boxes.splitFrame);
    auto* top = new QHBoxLayout;
    top->addLayout(lists);
    top->addLayout(frames, 1);
    auto* bottom = new QHBoxLayout;
    for (QWidget* widget : bottomLeft) bottom->addWidget(widget);
    bottom->addStretch();
    bottom->addWidget(m_cmdUpdate);
    bottom->addWidget(m_cmdCancelExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_boxes.progressFrame);
    layout->addLayout(bottom);
}

void JobEditorWindow::openWorkspace() {
    m_workspace = db::Workspace("infoedit");
    m_database = m_workspace.openDatabase(databasePath);
}

// --- Choosing a split -------------------------------------------------------------

void JobEditorWindow::runChoice(const std::function<void()>& work) {
    if (!tryEngineWork(work)) {
        // Nothing shown that the file does not hold: no split to edit.
        if (m_jobRows.isOpen()) m_jobRows.close();
        m_jobRows = db::Recordset();
        choiceFailed();
    }
}

QStringList JobEditorWindow::readSplitCodes() {
    db::Params params;
    const QString sql = jobRowsQuery("FDUP", params);
    return firstColumnTexts(m_database, sql, params);
}

void JobEditorWindow::fillSplitList(const QStringList& codes) {
    const QSignalBlocker quiet(m_dupList);
    m_dupList->clear();
    m_dupList->addItems(codes);
    m_dupList->setCurrentRow(-1);
    m_splitRow = -1;
}

void JobEditorWindow::openJobRows() {
    if (m_jobRows.isOpen()) m_jobRows.close();
    db::Params params;
    const QString sql = jobRowsQuery("*", params);
    m_jobRows = m_database.openRecordset(sql, db::RecordsetType::Dynaset, params);
}

bool JobEditorWindow::readJob() {
    const QStringList codes = readSplitCodes();
    if (codes.isEmpty()) {
        // Removed by another program since the list was read.
        jobGone();
        return false;
    }
    fillSplitList(codes);
    openJobRows();
    m_sums = readSums();
    return true;
}

void JobEditorWindow::on_DupList_currentRowChanged(int row) {
    if (row < 0 || m_edit.reselecting()) return;
    if (!m_edit.mayLeave([this] { m_dupList->setCurrentRow(m_splitRow); })) return;
    m_splitRow = row;
    m_split = m_dupList->item(row)->text();
    m_shownRow = -1;  // not shown yet
    runChoice([this] { showSplit(); });
}

void JobEditorWindow::showSplit() {
    if (!m_jobRows.isOpen()) openJobRows();
    if (!m_jobRows.findFirst("FDUP = ?", {db::Value(m_split)})) {
        splitGone();
        return;
    }
    showRowSplit();
}

void JobEditorWindow::showRowSplit() {
    m_shownRow = m_jobRows.bookmark();
    EditState::Loading loading(m_edit);
    showSplitValues();
    m_edit.shown(EditState::valuesOf(m_jobRows));
}

void JobEditorWindow::splitGone() {
    // Removed by another program: the splits as they are now.
    if (!readJob()) return;
    m_edit.reselect([this] { m_dupList->setCurrentRow(0); });
    m_splitRow = 0;
    m_split = m_dupList->item(0)->text();
    if (m_jobRows.findFirst("FDUP = ?", {db::Value(m_split)})) showRowSplit();
}

// --- Editing --------------------------------------------------------------------

bool JobEditorWindow::beginEdit() {
    // No split shown: nothing to edit.
    if (!m_jobRows.isOpen()) return false;
    try {
        // The splits as they are now, the shown one selected again. A split
        // gone meanwhile is left to showSplit below, with the lists as shown.
        const QStringList codes = readSplitCodes();
        const int row = static_cast<int>(codes.indexOf(m_split));
        if (row >= 0) {
            fillSplitList(codes);
            m_edit.reselect([this, row] { m_dupList->setCurrentRow(row); });
            m_splitRow = row;
            openJobRows();
            if (m_jobRows.findFirst("FDUP = ?", {db::Value(m_split)})) {
                if (lockTestAndHold(m_jobRows, m_jobRows.bookmark())) return true;
                ui::msgBox(kRecordLocked);
            }
        }
    } catch (const db::DbError& error) {
        reportEngineError(error);
    }
    // Takes back the change just typed or clicked.
    runChoice([this] { showSplit(); });
    return false;
}

void JobEditorWindow::showEditState(bool editing) {
    m_cmdCancelExit->setText(EditState::closeCaption(editing));
    m_cmdUpdate->setEnabled(editing);
}

void JobEditorWindow::on_CmdCancelExit_clicked() {
    if (!m_edit.editing()) {
        close();
        return;
    }
    m_edit.cancel();
    runChoice([this] { showSplit(); });
}

bool JobEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Before a split is shown there is nothing to check.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && m_jobRows.isOpen() && ui::userLeftBox(watched, event))
        m_boxes.checkLeftBox(box, m_edit, [this] { calcFields(); });
    return QWidget::eventFilter(watched, event);
}

// --- Saving and the figures ---------------------------------------------------------

bool JobEditorWindow::updateRecords() {
    if (!m_edit.editing()) return true;
    if (!saveChecksPass()) return false;

    try {
        saveSplit();
    } catch (const db::DbError& error) {
        // Rolled back: the edit stays open with the boxes as they are.
        if (!keepEditAfterFailedSave(error, kSaveFailed, m_jobRows, kRecordLocked, m_probe)) {
            m_edit.ended();
            runChoice([this] { showSplit(); });
        }
        return false;
    }
    // Only after the commit: a failed one leaves the edit open.
    m_edit.ended();
    tryEngineWork([this] {
        m_stored = storedSplitOf(m_jobRows);
        m_sums = readSums();
    });
    return true;
}

void JobEditorWindow::calcFields() {
    if (!m_jobRows.isOpen()) return;
    m_boxes.showFigures(supervisor::calcFields(
        m_boxes.figureInputs(m_stored, m_sums, static_cast<int>(m_dupList->count()))));
}

void JobEditorWindow::closeEvent(QCloseEvent* event) {
    // A window that said it has nothing to show asks nothing.
    if (!foundNothing() && !m_edit.askSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace supervisor
