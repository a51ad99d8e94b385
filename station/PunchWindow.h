#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "station/PunchEntry.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace station {

class StationHost;

// The punch window "Punch In/Out" with the handlers the three station
// programs share: Load, Activate, Set Default, the history buttons, the
// Supervisor button, the Punch In and Punch Out options, the date, time and
// units boxes and the common Accept checks. Each program derives its own
// `Punchin` and supplies clear() and, where it differs, loadEmployeePunches().
class PunchWindow : public QWidget {
    Q_OBJECT
public:
    // Which checks of the employee's oldest open punch the next
    // loadEmployeePunches makes (the tag of frmPunch: "", "True", "LogOut").
    enum class PunchCheck { Both, None, StationTypeOnly };

    PunchWindow(StationHost& host, const QString& stationType, QWidget* parent = nullptr);

    // The window's Load: employees, descriptions, Punch In with the open jobs.
    virtual void load();
    // Run right after the window is first shown.
    void activate();

    // Resets the window for the next punch.
    virtual void clear() = 0;
    // Reloads the window for the chosen employee (the employee list's handler).
    virtual void loadEmployeePunches();

    bool supervisorMode() const { return m_supervisorMode; }
    std::int16_t otherStationNumber() const { return m_otherStationNumber; }

protected:
    bool clockingOutElsewhere() const;  // lblstationdif shown
    bool punchOutSelected() const;

    // The Punch In and Punch Out options, when chosen; programs add their
    // own parts.
    virtual void on_OptIn_toggled();
    virtual void on_OptOut_toggled();
    // Enables or disables the program's own punch-out controls (Punch Out
    // selected or not); the cutting window's material-use lines.
    virtual void setProgramPunchOutControls(bool punchOut) {}
    // Resets the program's own entries at Load.
    virtual void resetProgramEntries() {}
    // Whether an employee's open punch selects Punch Out (and Punch In is
    // then left to supervisors), rather than keeping the chosen direction.
    virtual bool proposesPunchOut() const { return false; }
    // Whether the station-number question is asked for this oldest open punch.
    virtual bool asksStationNumberFor(const QString& oldestStationType) const { return true; }
    // What the units box's range message calls its value.
    virtual QString unitsLabel() const { return "Number of units"; }
    // The punch-out boxes of Accept after the description (units by default).
    virtual bool checkPunchOutBoxes();
    // Entries the Job History chooser lists after every job number.
    virtual QStringList jobHistoryEntries() const { return {}; }
    // Accept: the program checks, fills and shows its confirmation.
    virtual void on_CmdAccept_clicked() = 0;

    // The common Accept checks in order; fills entry. False after a message.
    bool readEntries(PunchEntry& entry);

    void selectPunchIn();
    // Without an open punch to clear, Punch In is the only direction.
    void allowPunchOut(bool allowed);
    void selectPunchOut();
    void clearEmployeeChoice();
    // Empties the job list and fills it with the unfinished jobs, no job chosen.
    void fillPunchInJobs();
    // Empties the lists and boxes that clear() resets in every program.
    void clearCommonEntries();
    QString currentEmployeeEntry() const;
    // The entries of the job list, in order.
    QStringList jobEntries() const;

    // Where a program adds its own controls: below the description (lower
    // left), and beside the Set Default button.
    QVBoxLayout* programArea() const { return m_programArea; }
    QVBoxLayout* programButtons() const { return m_programButtons; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    StationHost& m_host;
    QString m_stationType;

    QComboBox* m_cmbEmployee = nullptr;
    QPushButton* m_cmdEmphis = nullptr;
    QGroupBox* m_frmPunch = nullptr;
    QRadioButton* m_optIn = nullptr;
    QRadioButton* m_optOut = nullptr;
    QPushButton* m_cmdSupervisor = nullptr;
    QComboBox* m_cmbJob = nullptr;
    QPushButton* m_cmdJobhis = nullptr;
    QLabel* m_lblDescript = nullptr;
    QComboBox* m_cmbDescript = nullptr;
    QLabel* m_lblUnits = nullptr;
    QLineEdit* m_txtUnits = nullptr;
    QPushButton* m_cmdDefault = nullptr;
    QLabel* m_lblDate = nullptr;
    QLineEdit* m_txtDate = nullptr;
    QLabel* m_lblTime = nullptr;
    QLineEdit* m_txtTime = nullptr;
    QLabel* m_lblWarning = nullptr;
    QLabel* m_lblStationDif = nullptr;
    QPushButton* m_cmdAccept = nullptr;

    // Re-entry guards and modes.
    bool m_foundNoEmployees = false;  // Load found no active employee (tag "Unload")
    bool m_loadingEmployee = false;   // tag of CmbEmployee "Load"
    PunchCheck m_punchCheck = PunchCheck::Both;
    bool m_supervisorMode = false;      // tag of cmdSupervisor "True"
    bool m_fillingPunchInJobs = false;  // tag of CmbJob "PunchIn"
    bool m_punchInChosen = false;       // the user has just chosen Punch In
    std::int16_t m_otherStationNumber = 0;

private:
    void buildControls();
    void on_cmdSupervisor_clicked();
    void setSupervisorControlsVisible(bool visible);

    QVBoxLayout* m_programArea = nullptr;
    QVBoxLayout* m_programButtons = nullptr;
    bool m_activating = false;
};

}  // namespace station
