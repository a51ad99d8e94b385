/*
 * Dialog that sets the administrator password: OK checks the new text for quotes, takes the
 * confirmed password from the shared boxes, writes it, and closes the dialog as accepted.
 */
#include "core/PassChangeAdmin.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/AdminPassword.h"
#include "core/MainClasses.h"

PassChangeAdmin::PassChangeAdmin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("PassChangeAdmin");
    setWindowTitle("Change Administrator Password");
    setFixedSize(224, 175);

    m_boxes = PasswordChangeBoxes::create(this);
    m_boxes.cmdOk->setDefault(true);
    connect(m_boxes.cmdOk, &QPushButton::clicked, this, &PassChangeAdmin::CmdOk_Click);
}

void PassChangeAdmin::CmdOk_Click() {
    if (!checkNoQuote(m_boxes.txtNew->text(), "password")) return;
    const auto newPassword = m_boxes.confirmedPassword();
    // Without a confirmed password nothing is written and the dialog stays open.
    if (!newPassword) return;
    writeAdminPassword(*newPassword);
    accept();
}
