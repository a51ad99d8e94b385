#include "shared-windows/PassChangeAdmin.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/AdminPassword.h"
#include "core/MainClasses.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

// Lets the user set a new administrator password. The shared change boxes supply the fields, and
// OK stores the password only after both checks pass.
PassChangeAdmin::PassChangeAdmin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("PassChangeAdmin");
    setWindowTitle("Change Administrator Password");
    setFixedSize(ui::designSize(3360, 2625));
    ui::roomForCaption(this);

    m_boxes = PasswordChangeBoxes::create(this);
    m_boxes.cmdOk->setDefault(true);
    connect(m_boxes.cmdOk, &QPushButton::clicked, this, &PassChangeAdmin::on_CmdOk_clicked);
}

void PassChangeAdmin::on_CmdOk_clicked() {
    // The quote check reads the untrimmed new text; a failed check returns early and leaves the
    // dialog open.
    if (!checkNoQuote(m_boxes.txtNew->text(), "password")) return;
    const auto newPassword = m_boxes.confirmedPassword();
    if (!newPassword) return;
    // Writing happens only once the two entries match; the stored value is the trimmed one.
    writeAdminPassword(*newPassword);
    accept();
}
