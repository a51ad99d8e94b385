#pragma once

#include <QString>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

class QLineEdit;
class QRadioButton;

namespace supervisor {

// "Change Job Number" (ChangeJob): gives a job, or one split of it, a new
// job number that no job uses yet, taken by the rule New Job takes it by
// (JobNumber.h). Only INFO changes; the job's punches, cutting records and
// specification sheet keep the old number. The test for the number and the
// change are one short transaction of the workspace "ChangeInfo".
class ChangeJob : public QWidget {
    Q_OBJECT

public:
    explicit ChangeJob(QWidget* parent = nullptr);
    ~ChangeJob() override;

    // Set before load(): the job number as the chooser gives it (padded to
    // ten characters) and the chosen split's code (empty: none).
    QString job;
    QString jobSplit;

    void load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void on_Command1_clicked();
    void on_Command2_clicked();
    // Gives the rows the new number; false, changing nothing, when another
    // job already has it. Throws db::DbError, rolled back.
    bool change(const QString& number);

    db::Workspace m_workspace;
    db::Database m_database;
    bool m_unload = false;  // tag "Unload"

    QLineEdit* m_text1 = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_selected = nullptr;
};

}  // namespace supervisor
