#pragma once

#include <QString>
#include <QWidget>

#include "core/EditState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/main/JobEditBoxes.h"
#include "supervisor/main/JobFigures.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

class WindowRegistry;

// "<year> Job Archive Database" (infoArchEdit): browses one year's job
// archive job by job (a job number at one archive time) and split by split,
// with the progress figures, and edits the shown job.
//
// The first change of a shown value tests the locks of every split of the
// job at its archive time and holds the shown split's row, in the window's
// own workspace "infoedit", until the edit is saved or cancelled. A save
// writes the split's own values to the split and the job's shared values to
// every split of that job and archive time, in one short transaction.
class InfoArchEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit InfoArchEdit(QWidget* parent = nullptr);
    ~InfoArchEdit() override;

    // The archive table, "info" and the year, as the year chooser leaves it;
    // set before load().
    QString table;

    // Opens the workspace and lists the archived jobs; with none, the table
    // is dropped and the window says so when it is activated and closes.
    void load();
    void activate() override;

    // Checks and saves the open edit; true when saved, the window then
    // browsing. False leaves the edit open with the boxes as they are.
    bool updateRecords();
    // Shows the progress figures of what the boxes hold now.
    void calcFields();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The job list: false when the table holds no job any more (it is then
    // dropped).
    bool fillJobList();
    void rebuildJobList();
    void dropEmptyTable();
    // A rebuild asks about an open edit first: false when the user stays.
    bool resolveEdit();
    void on_cmdSort_clicked();
    void on_chkDate_clicked();
    // Choosing a job and a split.
    void on_List_currentRowChanged(int row);
    void on_DupList_currentRowChanged(int row);
    void chooseJob();
    bool readJob();
    QStringList readSplitCodes();
    void fillSplitList(const QStringList& codes);
    void openJobRows();
    void showSplit();
    void showSplitValues();
    void showNoJob();
    // The rows of the shown job: its number at its archive time.
    QString jobRows(const QString& fields) const;
    db::Params jobParams() const;
    // Edits.
    bool beginArchiveEdit();
    void showEditState(bool editing);
    bool saveSplit();
    void on_cmdUpdate_clicked();
    void on_CmdCancelExit_clicked();
    void on_ChkFinish_clicked();
    void leftBox(QLineEdit* box);
    // The engine failed while choosing: said so, and the window shows what it can.
    void runChoice(const std::function<void()>& work);

    // The table's name as SQL names it; empty when `table` names no archive.
    QString m_source;
    db::Workspace m_workspace;
    db::Database m_database;
    // The rows of the shown job, positioned on the shown split; in edit
    // while an edit is open.
    db::Recordset m_jobRows;
    JobSums m_sums;
    StoredSplit m_stored;
    EditState m_edit;
    JobEditBoxes m_boxes;

    bool m_unload = false;          // no job at load
    bool m_closing = false;         // said so and closing
    bool m_inventoryOrder = false;  // the list is ordered by inventory id
    int m_jobRow = -1;              // the shown job's line
    QString m_job;                  // its job number
    db::Value m_archived;           // its archive time as stored
    int m_splitRow = -1;            // the shown split's entry
    QString m_split;                // its split code

    QListWidget* m_list = nullptr;
    QListWidget* m_dupList = nullptr;
    QPushButton* m_cmdSort = nullptr;
    QCheckBox* m_chkDate = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancelExit = nullptr;
};

// Registers infoArchEdit, which the menu opens behind the archive year chooser.
void registerInfoArchEdit(WindowRegistry& registry);

}  // namespace supervisor
