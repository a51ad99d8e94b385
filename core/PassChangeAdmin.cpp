#include "core/PassChangeAdmin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AdminPassword.h"
#include "core/MainClasses.h"
#include "platform/ui/Dialogs.h"

PassChangeAdmin::PassChangeAdmin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("PassChangeAdmin");
    setWindowTitle("Change Administrator Password");
    setFixedSize(224, 175);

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

    auto* cmdOk = new QPushButton("Ok", this);
    cmdOk->setObjectName("CmdOk");
    cmdOk->setDefault(true);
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

    connect(cmdOk, &QPushButton::clicked, this, &PassChangeAdmin::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PassChangeAdmin::reject);
}

void PassChangeAdmin::CmdOk_Click() {
    if (!checkNoQuote(m_txtNew->text(), "password")) return;
    const QString newPassword = m_txtNew->text().trimmed();
    if (m_txtConfirm->text().trimmed() != newPassword) {
        ui::msgBox("The New and Confirmed Passwords do not match.");
        m_txtNew->setFocus();
        return;
    }
    writeAdminPassword(newPassword);
    accept();
}
