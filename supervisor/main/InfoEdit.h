#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/EditState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/main/JobEditBoxes.h"
#include "supervisor/main/JobFigures.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

// "Job Information Database" (infoEdit): browses the jobs by number, by
// inventory id or grouped by priority, shows one split at a time with its
// progress figures, and edits the split and the job's shared values.
//
// The first change of a shown value tests the locks of every listed split of
// the job and holds the shown split's row, in the window's own workspace
// "infoedit", until the edit is saved or cancelled. A save writes the split,
// every split of the job and the item's values row in one short transaction
// of that workspace; nothing is asked while it is open.
class InfoEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit InfoEdit(QWidget* parent = nullptr);
    ~InfoEdit() override;

    // Opens the workspace and reads the jobs; with none, the window says so
    // when it is activated and closes.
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
    // The job list's order and grouping.
    QStringList fillJobList();
    void rebuildJobList();
    // Choosing a job and a split.
    void on_List_currentRowChanged(int row);
    void on_DupList_currentRowChanged(int row);
    void chooseJob();
    void showSplit();
    void showSplitValues();
    // The job's rows (of its priority when grouped) in split order.
    QString jobRowsQuery(const QString& fields, db::Params& params) const;
    // The split list, the job rows and the sums of the chosen job; false
    // after rebuilding the job list when the job has no rows any more.
    bool readJob();
    QStringList readSplitCodes();
    void fillSplitList(const QStringList& codes);
    void openJobRows();
    // Edits.
    bool beginJobEdit();
    void showEditState(bool editing);
    bool saveSplit();
    void on_cmdSort_clicked();
    void on_ChkPri_clicked();
    void on_cmdUpdate_clicked();
    void on_CmdCancelExit_clicked();
    void on_ChkFinish_clicked();
    void on_chkcut_clicked();
    void showCloseDate(bool shown, const db::Value& date);
    void leftBox(QLineEdit* box);
    // The engine failed while choosing: said so, and the window shows what it can.
    void runChoice(const std::function<void()>& work);

    db::Workspace m_workspace;
    db::Database m_database;
    // The rows of the chosen job (of its priority when grouped), positioned on
    // the shown split; in edit while an edit is open.
    db::Recordset m_jobRows;
    JobSums m_sums;
    StoredSplit m_stored;
    EditState m_edit;
    JobEditBoxes m_boxes;

    bool m_unload = false;          // no job at load
    bool m_closing = false;         // said so and closing
    bool m_inventoryOrder = false;  // the list is ordered by inventory id
    int m_jobRow = -1;              // the chosen job list entry
    QString m_job;                  // its job number
    std::optional<int> m_priority;  // its priority when grouped (999: empty)
    int m_splitRow = -1;            // the chosen split list entry
    QString m_split;                // its split code
    bool m_closeDateShown = false;
    db::Value m_closeDate;  // what the save writes to FCLOSDATE while shown

    QListWidget* m_list = nullptr;
    QListWidget* m_dupList = nullptr;
    QPushButton* m_cmdSort = nullptr;
    QCheckBox* m_chkPri = nullptr;
    QLabel* m_lblCl = nullptr;
    QLabel* m_lblOse = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancelExit = nullptr;
};

}  // namespace supervisor
