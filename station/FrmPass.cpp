/*
 * Asks for the supervisor password in a modal dialog and reports the outcome through the host's
 * cancelAction flag. ask builds the dialog, sets whether Cancel is enabled, runs it modally and
 * then reads the flag back. OK sets the flag to false only after the typed text matches the stored
 * setting, and Cancel sets it to true. A matching password that is still stored in plain form is
 * rewritten as a digest before the dialog closes.
 */
#include "station/FrmPass.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/HostWindow.h"
#include "core/PasswordDigest.h"
#include "core/RegFunctions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

namespace station {

FrmPass::FrmPass(HostWindow& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_host(host) {
    setObjectName("FrmPass");
    setWindowTitle("Tarnwick Supervisor Password");
    setMinimumSize(ui::designSize(4680, 3195));

    m_boxes = PasswordPromptBoxes::create(this, "Please enter the supervisor password.");

    connect(m_boxes.cmbOk, &QPushButton::clicked, this, &FrmPass::on_CmbOk_clicked);
    connect(m_boxes.cmbCancel, &QPushButton::clicked, this, &FrmPass::on_CmbCancel_clicked);
}

bool FrmPass::passwordAccepted(const QString& typed, const QString& stored) {
    // An empty stored setting accepts only an empty entry, and no digest comparison runs.
    if (stored.isEmpty()) return typed.isEmpty();
    return passwordMatches(typed, stored);
}

bool FrmPass::ask(HostWindow& host, bool allowCancel) {
    FrmPass prompt(host);
    // reject() checks this same enabled state, so disabling Cancel also blocks Escape and the
    // close button.
    prompt.m_boxes.cmbCancel->setEnabled(allowCancel);
    ui::runModal(prompt);
    return host.cancelAction;
}

void FrmPass::on_CmbOk_clicked() {
    const QString stored = getRegSetting(kSupervisorPasswordSetting, "");
    const QString typed = m_boxes.txtPass->text();
    if (!passwordAccepted(typed, stored)) {
        ui::msgBox("Password is incorrect.");
        m_boxes.txtPass->setFocus();
        return;
    }
    // A password still kept in the older plain form is replaced by its digest.
    if (!stored.isEmpty() && !isPasswordDigest(stored)) {
        const QString digest = makePasswordDigest(typed);
        // If no digest comes back, the stored value is left as it is and the login still goes
        // ahead.
        if (!digest.isEmpty()) saveRegSetting(kSupervisorPasswordSetting, digest);
    }
    m_host.cancelAction = false;
    accept();
}

void FrmPass::on_CmbCancel_clicked() {
    m_host.cancelAction = true;
    QDialog::reject();
}

// Escape and the window manager's close go through Cancel, and only while it
// is enabled: the prompt has no other way out.
void FrmPass::reject() {
    if (m_boxes.cmbCancel->isEnabled()) on_CmbCancel_clicked();
}

}  // namespace station
