/*
 * Packaging confirmation: it shows Second Cuts between the units and the description and saves the
 * punch with its seconds. showModal reruns the modal loop for as long as an Ok press ended it by
 * asking to wait. For a clock out whose job rows are held, onOk sets m_waitForJob and hides the
 * window, so runModal returns. waitForJob then shows Supererror until the rows test free or the
 * user cancels, and the loop shows the confirmation again for a fresh Ok.
 */
#include "station-variants/packaging/Confirm.h"

#include <QLabel>
#include <QPushButton>

#include "core/Regional.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station-variants/packaging/Supererror.h"

namespace packaging {

Confirm::Confirm(PunchWindow& punchWindow, QWidget* owner)
    : ConfirmWindow(punchWindow, owner, "First Cuts:") {
    setMinimumSize(8160 / 15, 5580 / 15);
    m_lblSeconds = makeLabel("LblSeconds", "", false);

    for (Row row : {Row::Employee, Row::Job, Row::Time, Row::Punches, Row::Units}) addRow(row);
    addRow(makeLabel("LblSecondslabel", "Second Cuts:", true), m_lblSeconds, true);
    addRow(Row::Description);
}

int Confirm::showModal() {
    for (;;) {
        m_waitForJob = false;
        const int result = ui::runModal(*this);
        if (!m_waitForJob) return result;
        waitForJob();
    }
}

void Confirm::showEvent(QShowEvent* event) {
    // Each showing, also after a wait, starts with usable buttons.
    setButtonsEnabled(true);
    ConfirmWindow::showEvent(event);
}

void Confirm::fillProgramLabels() { m_lblSeconds->setText(regional::numberText(seconds)); }

void Confirm::setButtonsEnabled(bool enabled) {
    m_cmdOk->setEnabled(enabled);
    m_cmdCancel->setEnabled(enabled);
}

void Confirm::onOk() {
    setButtonsEnabled(false);
    // Processes pending events, so the disabled buttons take effect before the lock test and the
    // save run.
    ui::doEvents();

    if (clockOut() && !m_lockTest.rowsFree(job)) {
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

SaveResult Confirm::save() {
    PackagingPunch record;
    fillRecord(record);
    record.seconds = seconds;
    return savePackagingPunch(record);
}

void Confirm::waitForJob() {
    Supererror wait(m_lockTest, parentWidget());
    wait.job = job;
    for (;;) {
        ui::runModal(wait);
        ui::doEvents();
        if (wait.Cancel) {
            ui::msgBox("The current punch out was canceled.");
            return;
        }
        if (m_lockTest.rowsFree(job)) return;
    }
}

}  // namespace packaging
