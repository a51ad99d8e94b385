/*
 * Asks for the administrator password and reports the outcome through the host's cancelAction. OK
 * checks the typed text against the password of the database path; a wrong password keeps the
 * dialog open.
 */
#include "shared-windows/FrmAdminPass.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/AdminPassword.h"
#include "core/HostWindow.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

FrmAdminPass::FrmAdminPass(HostWindow& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host) {
    setObjectName("FrmAdminPass");
    setWindowTitle("Tarnwick Administrator Password");
    setFixedSize(ui::designSize(4680, 3195));
    ui::roomForCaption(this);

    m_boxes = PasswordPromptBoxes::create(this, "Please enter the Administrator password.");

    connect(m_boxes.cmbOk, &QPushButton::clicked, this, &FrmAdminPass::on_CmbOk_clicked);
    connect(m_boxes.cmbCancel, &QPushButton::clicked, this, &FrmAdminPass::reject);
}

void FrmAdminPass::on_CmbOk_clicked() {
    // While start-up runs without a database, the file that could not be opened
    // still guards the configuration.
    QString path = databasePath;
    if (path.isEmpty()) path = getRegSetting(kDatabaseSetting, "");
    // Only a correct password clears cancelAction before the dialog is accepted.
    if (adminPasswordAccepts(path, m_boxes.txtPass->text())) {
        m_host.cancelAction = false;
        accept();
        return;
    }
    ui::msgBox("Password is incorrect.");
    // After a wrong password the dialog stays open, with the focus back in the password box for
    // another try.
    m_boxes.txtPass->setFocus();
}

void FrmAdminPass::reject() {
    // reject also runs for Escape and for closing the window, so every exit other than a correct
    // password sets cancelAction.
    m_host.cancelAction = true;
    QDialog::reject();
}
