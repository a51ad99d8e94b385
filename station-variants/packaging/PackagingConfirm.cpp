/*
 * Packaging confirmation: it adds a Second Cuts row, showing seconds, between the units and the
 * description, and saves the punch with its seconds. For a clock out it first asks JobLockCheck
 * whether the job's rows are free. If another user holds them, on_CmdOk_clicked sets m_waitForJob
 * and hides the window, which ends runModal inside showModal. showModal then runs waitForJob,
 * which repeats Supererror and a new lock test until the rows are free or the user cancels. After
 * that it shows the confirmation again, so a save happens only on an Ok after the wait.
 */
#include "station-variants/packaging/PackagingConfirm.h"

#include <QLabel>
#include <QPushButton>

#include "core/Regional.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station-variants/packaging/Supererror.h"

namespace packaging {

PackagingConfirm::PackagingConfirm(station::PunchWindow& punchWindow, QWidget* owner)
    : ConfirmWindow(punchWindow, owner, "First Cuts:") {
    setMinimumSize(ui::designSize(8160, 5580));
    m_lblSeconds = ui::named<QLabel>(this, "LblSeconds");

    for (Row row : {Row::Employee, Row::Job, Row::Time, Row::Punches, Row::Units}) addRow(row);
    addRow(m_lblSeconds, "Second Cuts:", "LblSecondslabel", true);
    addRow(Row::Description);
}

int PackagingConfirm::showModal() {
    for (;;) {
        m_waitForJob = false;
        const int result = ui::runModal(*this);
        if (!m_waitForJob) return result;
        waitForJob();
    }
}

void PackagingConfirm::showEvent(QShowEvent* event) {
    // Each showing, also after a wait, starts with usable buttons.
    setButtonsEnabled(true);
    ConfirmWindow::showEvent(event);
}

void PackagingConfirm::fillProgramLabels() { m_lblSeconds->setText(regional::numberText(seconds)); }

void PackagingConfirm::setButtonsEnabled(bool enabled) {
    m_cmdOk->setEnabled(enabled);
    m_cmdCancel->setEnabled(enabled);
}

void PackagingConfirm::on_CmdOk_clicked() {
    setButtonsEnabled(false);
    // Processes pending events, so the disabled buttons take effect before the lock check and the
    // save.
    ui::doEvents();

    if (clockOut() && !m_lockCheck.rowsFree(job)) {
        // Nothing is saved on this press: the window comes back after the
        // wait and the user confirms again.
        m_waitForJob = true;
        hide();
        return;
    }
    // When finishSave returns false, the buttons are enabled again so the user can press Ok again
    // or Cancel.
    if (!finishSave(save())) setButtonsEnabled(true);
}

station::SaveResult PackagingConfirm::save() {
    PackagingPunch record;
    fillRecord(record);
    record.seconds = seconds;
    return savePackagingPunch(record);
}

void PackagingConfirm::waitForJob() {
    Supererror wait(m_lockCheck, parentWidget());
    wait.job = job;
    for (;;) {
        ui::runModal(wait);
        ui::doEvents();
        if (wait.Cancel) {
            ui::msgBox("The current punch out was canceled.");
            return;
        }
        if (m_lockCheck.rowsFree(job)) return;
    }
}

}  // namespace packaging
