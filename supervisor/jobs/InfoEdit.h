#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "supervisor/jobs/JobEditorWindow.h"

class QCheckBox;
class QLabel;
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
class InfoEdit : public JobEditorWindow {
    Q_OBJECT

public:
    explicit InfoEdit(QWidget* parent = nullptr);

    // Opens the workspace and reads the jobs; with none, the window says so
    // when it is activated and closes.
    void load();

private:
    // The job list's order and grouping.
    QStringList fillJobList();
    // The job list read again, on the entry `near` (or the last one).
    void rebuildJobList(int near = 0);
    void on_List_currentRowChanged(int row);
    // Shows the chosen entry's job, on the split of code `split` when it
    // has one, else on its first.
    void chooseJob(const QString& split = {});
    // JobEditorWindow: the job's rows (of its priority when grouped).
    QString jobRowsQuery(const QString& fields, db::Params& params) const override;
    JobSums readSums() override;
    void jobGone() override;
    void splitGone() override;
    // Where a split's row stands now; nothing when it was deleted.
    struct SplitPlace {
        QString job;
        db::Value priority;
        QString split;
    };
    std::optional<SplitPlace> splitPlace(db::Bookmark row);
    // What a renumbering leaves as it was of the split shown: a row that
    // took its rowid after it was deleted differs.
    EditState::StoredValues m_shownKept;
    void showSplitValues() override;
    bool saveChecksPass() override;
    void saveSplit() override;
    void showEditState(bool editing) override;

    void on_cmdSort_clicked();
    void on_ChkPri_clicked();
    void on_ChkFinish_clicked();
    void on_chkcut_clicked();
    void showCloseDate(bool shown, const db::Value& date);

    bool m_inventoryOrder = false;  // the list is ordered by inventory id
    int m_jobRow = -1;              // the chosen job list entry
    QString m_job;                  // its job number
    std::optional<int> m_priority;  // its priority when grouped (999: empty)
    bool m_closeDateShown = false;
    db::Value m_closeDate;  // what the save writes to FCLOSDATE while shown

    QListWidget* m_list = nullptr;
    QPushButton* m_cmdSort = nullptr;
    QCheckBox* m_chkPri = nullptr;
    QLabel* m_lblCl = nullptr;
    QLabel* m_lblOse = nullptr;
};

}  // namespace supervisor
