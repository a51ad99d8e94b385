#pragma once

#include "station-variants/packaging/JobLockCheck.h"
#include "station/ConfirmWindow.h"

class QLabel;

namespace packaging {

// The packaging station's confirmation "Confirm": shows the punch that the
// punch window prepared and writes it on Ok. Before a punch out it tests the
// job's rows; while another user holds them it hides and waits in
// Supererror, and after the wait it is shown again for a new Ok.
class PackagingConfirm : public station::ConfirmWindow {
    Q_OBJECT
public:
    PackagingConfirm(station::PunchWindow& punchWindow, QWidget* owner);

    double seconds = 0;

    // Shows the window modally until it is closed, with the waits for a held
    // job in between (each followed by the window again). The result of the
    // last showing.
    int showModal();

protected:
    void showEvent(QShowEvent* event) override;
    void fillProgramLabels() override;
    station::SaveResult save() override;
    void on_CmdOk_clicked() override;

private:
    void setButtonsEnabled(bool enabled);
    // Waits in Supererror until the rows are free or the user gives up.
    void waitForJob();

    JobLockCheck m_lockCheck;
    bool m_waitForJob = false;
    QLabel* m_lblSeconds = nullptr;
};

}  // namespace packaging
