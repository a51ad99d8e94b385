/*
 * Asks for the administrator password and records the answer in the host's cancelAction flag. OK
 * checks the typed text against the guarded database file and leaves the dialog open on a wrong
 * password. Cancel, and every other route into reject, marks the prompt as cancelled. The caller
 * reads the flag after the dialog returns.
 */
#include "core/FrmAdminPass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AdminPassword.h"
#include "core/HostWindow.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "platform/ui/Dialogs.h"

FrmAdminPass::FrmAdminPass(HostWindow& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host) {
    setObjectName("FrmAdminPass");
    setWindowTitle("Tarnwick Administrator Password");
    setFixedSize(312, 213);

    m_label1 = new QLabel("Please enter the Administrator password.", this);
    m_label1->setObjectName("Label1");
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    QFont font("MS Sans Serif");
    font.setPointSizeF(13.5);
    font.setBold(true);
    m_label1->setFont(font);

    m_txtPass = new QLineEdit(this);
    m_txtPass->setObjectName("TxtPass");
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_label1->setBuddy(m_txtPass);

    m_cmbOk = new QPushButton("OK", this);
    m_cmbOk->setObjectName("CmbOk");
    // OK is the default button and Cancel never becomes one, so Enter in the password box always
    // means OK.
    m_cmbOk->setDefault(true);
    m_cmbOk->setAutoDefault(true);
    m_cmbCancel = new QPushButton("Cancel", this);
    m_cmbCancel->setObjectName("CmbCancel");
    m_cmbCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmbOk);
    buttons->addWidget(m_cmbCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_txtPass);
    layout->addLayout(buttons);

    connect(m_cmbOk, &QPushButton::clicked, this, &FrmAdminPass::CmbOk_Click);
    connect(m_cmbCancel, &QPushButton::clicked, this, &FrmAdminPass::reject);
}

void FrmAdminPass::CmbOk_Click() {
    // While start-up runs without a database, the file that could not be opened
    // still guards the configuration.
    QString path = databasePath;
    // An empty databasePath falls back to the file path kept in the configuration settings.
    if (path.isEmpty()) path = getRegSetting("Config", "data", "");
    if (adminPasswordAccepts(path, m_txtPass->text())) {
        m_host.cancelAction = false;
        accept();
        return;
    }
    // The dialog stays open and focus goes back to the box, so the user can type again without
    // leaving cancelAction changed.
    ui::msgBox("Password is incorrect.");
    m_txtPass->setFocus();
}

// QDialog routes the Escape key through reject as well as the Cancel button, so each of them
// counts as a cancelled prompt.
void FrmAdminPass::reject() {
    m_host.cancelAction = true;
    QDialog::reject();
}
