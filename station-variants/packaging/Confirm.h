#pragma once

#include <cstdint>

#include <QDateTime>
#include <QDialog>
#include <QString>

#include "station-variants/packaging/JobLockTest.h"

class PunchWindow;
class QLabel;
class QPushButton;

namespace packaging {

// The packaging station's confirmation: shows the punch that the punch
// window prepared and writes it on Ok. Before a punch out it tests the
// job's rows; while another user holds them it hides and waits in
// Supererror, and after the wait it is shown again for a new Ok.
class Confirm : public QDialog {
    Q_OBJECT
public:
    // punchWindow is cleared after a saved punch.
    Confirm(PunchWindow& punchWindow, QWidget* owner);

    QString employee;  // name padded to 60 characters, then the id
    QString job;
    QString punch;  // "Clock In" or "Clock Out"
    double units = 0;
    double seconds = 0;
    QString description;
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;

    // Shows the window modally until it is closed, with the waits for a held
    // job in between (each followed by the window again). The result of the
    // last showing.
    int showModal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLabels();
    void setButtonsEnabled(bool enabled);
    void onOk();
    // Waits in Supererror until the rows are free or the user gives up.
    void waitForJob();

    PunchWindow& m_punchWindow;
    JobLockTest m_lockTest;
    bool m_waitForJob = false;
    bool m_filled = false;

    QLabel* m_lblEmployee = nullptr;
    QLabel* m_lblJob = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblPunches = nullptr;
    QLabel* m_lblUnitsLabel = nullptr;
    QLabel* m_lblUnits = nullptr;
    QLabel* m_lblSecondsLabel = nullptr;
    QLabel* m_lblSeconds = nullptr;
    QLabel* m_lblDescriptLabel = nullptr;
    QLabel* m_lblDescript = nullptr;
    QLabel* m_lblSupervisor = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

}  // namespace packaging
