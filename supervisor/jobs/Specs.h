#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "core/EditState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Activation.h"
#include "platform/ui/LineFit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace supervisor {

// The comments of a sheet re-wrapped: each line (lines end at CR LF) that
// `fits` refuses is cut at the last character that fits, the rest becoming
// a line of its own; breaks and blank lines stay, except one break at the
// very end.
QString rewrapComments(const QString& text, const ui::LineFits& fits);

// "Job Specification" (specs): each job's specification and inspection
// sheet, one SPECS row per job number. A job gets its row at the first
// change of its sheet: looked up as the file holds it then and added when
// missing, in one short transaction of the window's workspace "specsedit",
// so two programs cannot give a job two rows. The row is held in edit while
// the user types; a save writes it in one short transaction.
class Specs : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit Specs(QWidget* parent = nullptr);
    ~Specs() override;

    void load();

    // Saves the open edit; true when saved. False leaves the edit open with
    // the boxes as they are.
    bool updateRecords();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Job {
        QString number;
        QString inventoryId;  // its first inventory number
    };
    std::vector<Job> readJobs();
    void fillList(const std::vector<Job>& jobs);
    void on_List_currentRowChanged(int row);
    void on_cmdSort_clicked();
    void on_cmdUpdate_clicked();
    void on_CmdCancelExit_clicked();
    void on_txtComments_left();
    // Whether the comments differ from what the box showed as stored.
    bool commentsChanged() const;
    void showJob();
    void showSheet();
    // The sheet's values as stored, in the order the boxes show them.
    EditState::StoredValues sheetValues() const;
    bool beginSpecsEdit();
    void openSheet();
    void showEditState(bool editing);
    // Writes the edit in one transaction; throws db::DbError, rolled back.
    void saveSheet();

    db::Workspace m_workspace;
    db::Database m_database;
    std::vector<Job> m_jobs;
    db::Recordset m_sheet;  // the shown job's sheet row; in edit while an edit is open
    EditState m_edit;

    bool m_inventoryOrder = false;  // the list is ordered by inventory number
    bool m_formatting = false;      // the comments being re-wrapped ("Format")
    int m_jobRow = -1;              // the shown job's list entry
    QString m_job;                  // the shown job
    QString m_commentsShown;        // the comments box's text as stored

    QListWidget* m_list = nullptr;
    QPushButton* m_cmdSort = nullptr;
    QLabel* m_lblInvNo = nullptr;
    QLineEdit* m_txtCompany = nullptr;
    QLineEdit* m_txtCalc1 = nullptr;
    QLineEdit* m_txtCalc2 = nullptr;
    QLineEdit* m_txtCalc3 = nullptr;
    QComboBox* m_cmbEmploy = nullptr;
    QLineEdit* m_txtDate = nullptr;
    QComboBox* m_cmbPass = nullptr;
    QPlainTextEdit* m_txtComments = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancelExit = nullptr;
};

}  // namespace supervisor
