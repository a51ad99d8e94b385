#include "station/admin/PassChange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "station/admin/SupervisorPassword.h"

PassChange::PassChange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("PassChange");
    setWindowTitle("Change Supervisor Password");

    auto* label2 = new QLabel("Enter New Password", this);
    label2->setObjectName("Label2");
    m_txtNew = new QLineEdit(this);
    m_txtNew->setObjectName("TxtNew");
    m_txtNew->setEchoMode(QLineEdit::Password);
    label2->setBuddy(m_txtNew);
    auto* label3 = new QLabel("Confirm New Password", this);
    label3->setObjectName("Label3");
    m_txtConfirm = new QLineEdit(this);
    m_txtConfirm->setObjectName("TxtConfirm");
    m_txtConfirm->setEchoMode(QLineEdit::Password);
    label3->setBuddy(m_txtConfirm);

    // No default button: Enter in a box does not store the password.
    auto* cmdOk = new QPushButton("Ok", this);
    cmdOk->setObjectName("CmdOk");
    cmdOk->setAutoDefault(false);
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("CmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label2);
    layout->addWidget(m_txtNew);
    layout->addWidget(label3);
    layout->addWidget(m_txtConfirm);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, &PassChange::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PassChange::reject);

    if (parent) {
        adjustSize();
        move(parent->geometry().center() - rect().center());
    }
}

void PassChange::CmdOk_Click() {
    const QString newPassword = m_txtNew->text().trimmed();
    if (m_txtConfirm->text().trimmed() != newPassword) {
        ui::msgBox("The New and Confirmed Passwords do not match.");
        m_txtNew->setFocus();
        return;
    }
    storeSupervisorPassword(newPassword);
    accept();
}
