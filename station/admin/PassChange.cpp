/*
 * Runs the supervisor password dialog, whose boxes come from PasswordChangeBoxes. OK stores the
 * confirmed password and accepts; a refused confirmation keeps the dialog open.
 */
#include "station/admin/PassChange.h"

#include <QLayout>
#include <QPushButton>

#include "platform/ui/Widgets.h"
#include "station/admin/SupervisorPassword.h"

namespace station {

PassChange::PassChange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("PassChange");
    setWindowTitle("Change Supervisor Password");

    m_boxes = PasswordChangeBoxes::create(this);
    // No default button: Enter in a box does not store the password.
    m_boxes.cmdOk->setAutoDefault(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_boxes.cmdOk, &QPushButton::clicked, this, &PassChange::on_CmdOk_clicked);

    // The dialog is centred over its parent only when it has one.
    if (parent) ui::centre(this, parent);
}

void PassChange::on_CmdOk_clicked() {
    const auto newPassword = m_boxes.confirmedPassword();
    // An empty result means the entry was refused; the dialog stays open and nothing is stored.
    if (!newPassword) return;
    storeSupervisorPassword(*newPassword);
    accept();
}

}  // namespace station
