#pragma once

#include <QDialog>
#include <QString>

class QTimer;

namespace packaging {

class JobLockCheck;

// The wait window shown while another user holds a job's rows: it repeats
// the job lock check until the rows are free or the user presses
// "Cancel Punch Out", and hides itself in either case.
class Supererror : public QDialog {
    Q_OBJECT
public:
    Supererror(JobLockCheck& lockCheck, QWidget* owner);

    bool Cancel = false;  // true after "Cancel Punch Out"
    QString job;          // the job whose rows are awaited

    // Sets the time between two tests of the rows (250 ms); the window stays
    // responsive in between and the processor idles.
    static void setRetryIntervalMs(int ms);

    // How often the rows were tested while the window was shown.
    int attempts() const { return m_attempts; }

    void reject() override;  // no control box: Escape does not close it

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void attempt();
    void on_CmdCancel_clicked();

    JobLockCheck& m_lockCheck;
    QTimer* m_timer = nullptr;
    int m_attempts = 0;
};

}  // namespace packaging
