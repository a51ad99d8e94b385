#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "supervisor/archive/ArchiveTable.h"
#include "supervisor/jobs/JobEditorWindow.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace supervisor {

// "<year> Job Archive Database" (infoArchEdit): browses one year's job
// archive job by job (a job number at one archive time) and split by split,
// with the progress figures, and edits the shown job.
//
// The first change of a shown value tests the locks of every split of the
// job at its archive time and holds the shown split's row, in the window's
// own workspace "infoedit", until the edit is saved or cancelled. A save
// writes the split's own values to the split and the job's shared values to
// every split of that job and archive time, in one short transaction.
class InfoArchEdit : public JobEditorWindow {
    Q_OBJECT

public:
    explicit InfoArchEdit(QWidget* parent = nullptr);

    // The archive table, "info" and the year, as the year chooser leaves it;
    // set before load().
    QString table;

    // Opens the workspace and lists the archived jobs; with none, the table
    // is dropped and the window says so when it is activated and closes.
    void load();

private:
    // The job list: false when the table holds no job any more (an empty
    // table is then dropped).
    bool fillJobList();
    void rebuildJobList();
    // A rebuild asks about an open edit first: false when the user stays.
    bool resolveEdit();
    void on_cmdSort_clicked();
    void on_chkDate_clicked();
    void on_List_currentRowChanged(int row);
    void chooseJob();
    void showNoJob();
    // JobEditorWindow: the rows of the job number at its archive time.
    QString jobRowsQuery(const QString& fields, db::Params& params) const override;
    JobSums readSums() override;
    void jobGone() override;
    void showSplitValues() override;
    bool saveChecksPass() override;
    void saveSplit() override;
    void choiceFailed() override;
    void on_ChkFinish_clicked();

    // The archive table; none when `table` names no archive.
    std::optional<ArchiveTable> m_table;
    QString m_source;               // its name as SQL names it
    bool m_inventoryOrder = false;  // the list is ordered by inventory id
    int m_jobRow = -1;              // the shown job's line
    QString m_job;                  // its job number
    db::Value m_archived;           // its archive time as stored

    QListWidget* m_list = nullptr;
    QPushButton* m_cmdSort = nullptr;
    QCheckBox* m_chkDate = nullptr;
};

}  // namespace supervisor
