#include "station/FrmPass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/HostWindow.h"
#include "core/PasswordDigest.h"
#include "core/RegFunctions.h"
#include "platform/ui/Dialogs.h"

FrmPass::FrmPass(HostWindow& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_host(host) {
    setObjectName("FrmPass");
    setWindowTitle("Tarnwick Supervisor Password");
    setMinimumSize(4680 / 15, 3195 / 15);

    auto* label = new QLabel("Please enter the supervisor password.", this);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font("MS Sans Serif");
    font.setPointSizeF(13.5);
    font.setBold(true);
    label->setFont(font);

    m_txtPass = new QLineEdit(this);
    m_txtPass->setObjectName("TxtPass");
    m_txtPass->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_txtPass);

    m_cmbOk = new QPushButton("OK", this);
    m_cmbOk->setObjectName("CmbOk");
    m_cmbOk->setDefault(true);
    m_cmbCancel = new QPushButton("Cancel", this);
    m_cmbCancel->setObjectName("CmbCancel");
    m_cmbCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmbOk);
    buttons->addWidget(m_cmbCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_txtPass);
    layout->addLayout(buttons);

    connect(m_cmbOk, &QPushButton::clicked, this, &FrmPass::onOk);
    connect(m_cmbCancel, &QPushButton::clicked, this, &FrmPass::onCancel);
}

bool FrmPass::passwordAccepted(const QString& typed, const QString& stored) {
    if (stored.isEmpty()) return typed.isEmpty();
    return passwordMatches(typed, stored);
}

bool FrmPass::ask(HostWindow& host, bool allowCancel) {
    FrmPass prompt(host);
    prompt.cancelButton()->setEnabled(allowCancel);
    ui::runModal(prompt);
    return host.cancelAction;
}

void FrmPass::onOk() {
    const QString stored = getRegSetting("Config", "Super", "");
    const QString typed = m_txtPass->text();
    if (!passwordAccepted(typed, stored)) {
        ui::msgBox("Password is incorrect.");
        m_txtPass->setFocus();
        return;
    }
    // A password still kept in the older plain form is replaced by its digest.
    if (!stored.isEmpty() && !isPasswordDigest(stored))
        saveRegSetting("Config", "Super", makePasswordDigest(typed));
    m_host.cancelAction = false;
    accept();
}

void FrmPass::onCancel() {
    m_host.cancelAction = true;
    QDialog::reject();
}

// Escape and the window manager's close go through Cancel, and only while it
// is enabled: the prompt has no other way out.
void FrmPass::reject() {
    if (m_cmbCancel->isEnabled()) onCancel();
}
