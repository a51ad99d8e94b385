#pragma once

#include <functional>
#include <initializer_list>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/EditState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Activation.h"
#include "supervisor/jobs/JobEditBoxes.h"
#include "supervisor/jobs/JobFigures.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

// What the job editors share (the job browser infoEdit and the archive
// editor infoArchEdit): a job's split list, its rows in the window's own
// workspace "infoedit", the shown split in the shared boxes with its
// figures, and the edit of that split under record locks.
//
// The first change of a shown value tests the locks of every split of the
// shown job and holds the shown split's row until the edit is saved or
// cancelled. A save checks the boxes, then writes in one short transaction;
// nothing is asked while it is open. A window says which rows make its
// job, how a split shows and what a save writes.
class JobEditorWindow : public QWidget, public ui::ActivatedChild {
public:
    ~JobEditorWindow() override;

    // Checks and saves the open edit; true when saved, the window then
    // browsing. False leaves the edit open with the boxes as they are.
    bool updateRecords();
    // Shows the progress figures of what the boxes hold now.
    void calcFields();

protected:
    // `probe`: the write probe point of taking the split again after a
    // failed save.
    JobEditorWindow(const char* probe, QWidget* parent);

    // The job list and the split list, made where they stand in the tab order.
    QListWidget* makeJobList(int widthTwips);
    QListWidget* makeSplitList();
    // The shared frames, then "Update" and the Close button, wired to the
    // edit. The window connects "Closed?" itself.
    void makeEditControls(JobEditBoxes::Design design);
    // The lists with their headings, the sort and grouping controls under
    // them, the frames, and the buttons at the bottom right after `bottomLeft`.
    void arrange(QListWidget* jobList, const QString& heading, QWidget* sort, QWidget* grouping,
                 std::initializer_list<QWidget*> bottomLeft);
    // The workspace "infoedit" and the database file in it.
    void openWorkspace();

    // The job's rows in split order, of `fields`, with the condition's values.
    virtual QString jobRowsQuery(const QString& fields, db::Params& params) const = 0;
    // The stored sums of the shown job.
    virtual JobSums readSums() = 0;
    // The shown job has no rows any more: the window shows what is left.
    virtual void jobGone() = 0;
    // The shown split is no longer among its job's rows (deleted, or
    // changed by another program so that the job's rows no longer hold
    // it): by default the job's first split, or jobGone.
    virtual void splitGone();
    // The boxes and ticks of the split the job rows stand on; in a
    // Loading scope of the edit.
    virtual void showSplitValues() = 0;
    // The checks before a save, each with its message; false at the first
    // that refuses.
    virtual bool saveChecksPass() = 0;
    // Writes the edit in one transaction. Throws db::DbError, rolled back,
    // when it fails.
    virtual void saveSplit() = 0;
    // The captions and buttons of the edit state.
    virtual void showEditState(bool editing);
    // An engine error while choosing left nothing to edit.
    virtual void choiceFailed() {}

    // Runs a choice (a job, a split, the stored values again); after an
    // engine error, said so, nothing is shown that could be edited.
    void runChoice(const std::function<void()>& work);
    // The split list, job rows and sums of the shown job; false (after
    // jobGone) when it has no rows any more.
    bool readJob();
    QStringList readSplitCodes();
    void fillSplitList(const QStringList& codes);
    void openJobRows();
    // The shown split from its stored row.
    void showSplit();
    // The split the job rows stand on, as the shown split.
    void showRowSplit();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    db::Workspace m_workspace;
    db::Database m_database;
    // The rows of the shown job, positioned on the shown split; in edit
    // while an edit is open.
    db::Recordset m_jobRows;
    JobSums m_sums;
    StoredSplit m_stored;
    EditState m_edit;
    JobEditBoxes m_boxes;
    int m_splitRow = -1;  // the shown split's entry
    QString m_split;      // its split code
    // The shown split's row (its rowid), or -1 before it was first shown.
    db::Bookmark m_shownRow = -1;

    QListWidget* m_dupList = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancelExit = nullptr;

private:
    void on_DupList_currentRowChanged(int row);
    bool beginEdit();
    void on_CmdCancelExit_clicked();

    const char* m_probe;
};

}  // namespace supervisor
