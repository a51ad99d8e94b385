#pragma once

#include <vector>

#include <QDialog>
#include <QString>

#include "station/PunchEntry.h"
#include "station/PunchRecord.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace station {

class PunchWindow;

// What the three stations' confirmation windows `Confirm` share: the public
// members the punch window sets (employee, job, punch, units, ...), the rows
// every station shows, Ok and Cancel, and what Ok does with the result of
// the save. Each program adds its own rows, members and record.
class ConfirmWindow : public QDialog, public PunchEntry {
    Q_OBJECT
public:
    // Takes the members over from what the punch window's Accept read.
    void setEntry(const PunchEntry& entry) { PunchEntry::operator=(entry); }

protected:
    // The rows every station shows, placed by each program in its own order.
    enum class Row { Employee, Job, Time, Punches, Units, Description };

    // punchWindow is cleared after a saved punch.
    ConfirmWindow(PunchWindow& punchWindow, QWidget* owner, const QString& unitsCaption = "Units:");

    void addRow(Row row);
    // A program's own row: its value label and the caption that names it
    // (with the caption's object name, where the system names it); a
    // clock-out row is shown at "Clock Out" only.
    void addRow(QLabel* value, const QString& caption, const QString& captionName,
                bool clockOutOnly);

    // The members every record carries.
    void fillRecord(PunchRecord& record) const;

    // The program's value texts beyond the common ones.
    virtual void fillProgramLabels() {}
    virtual QString unitsText() const;
    // Writes the punch with the program's record.
    virtual SaveResult save() = 0;
    // Ok: saves and reports.
    virtual void on_CmdOk_clicked();
    // Clears the punch window and closes after a saved punch, otherwise tells
    // why; true when saved.
    bool finishSave(SaveResult result);

    void showEvent(QShowEvent* event) override;

    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QHBoxLayout* m_buttons = nullptr;

private:
    void fillLabels();

    PunchWindow& m_punchWindow;
    bool m_filled = false;
    QGridLayout* m_grid = nullptr;
    int m_rows = 0;
    QString m_unitsCaption;
    QLabel* m_lblSupervisor = nullptr;
    QLabel* m_lblEmployee = nullptr;
    QLabel* m_lblJob = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblPunches = nullptr;
    QLabel* m_lblUnits = nullptr;
    QLabel* m_lblDescript = nullptr;
    std::vector<QLabel*> m_clockOutLabels;  // captions and values shown at Clock Out only
};

}  // namespace station
