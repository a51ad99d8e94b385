/*
 * Builds the shared form for changing a password: two masked boxes with labels, Ok and Cancel.
 * confirmedPassword then gives the new password only when both entries agree.
 */
#include "shared-windows/PasswordChangeBoxes.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

namespace {

QLineEdit* passwordBox(QDialog* dialog, const char* name) {
    auto* box = ui::named<QLineEdit>(dialog, name);
    // Both boxes mask their input, so a typing mistake cannot be seen; the confirmation box is
    // what catches it.
    box->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", not as the style's dot.
    box->setStyleSheet("lineedit-password-character: 42");
    return box;
}

}  // namespace

PasswordChangeBoxes PasswordChangeBoxes::create(QDialog* dialog) {
    PasswordChangeBoxes boxes;
    boxes.txtNew = passwordBox(dialog, "TxtNew");
    QLabel* label2 = ui::labelFor(boxes.txtNew, "Enter New Password", "Label2");
    boxes.txtConfirm = passwordBox(dialog, "TxtConfirm");
    QLabel* label3 = ui::labelFor(boxes.txtConfirm, "Confirm New Password", "Label3");

    boxes.cmdOk = ui::named<QPushButton>(dialog, "CmdOk", "Ok");
    // Cancel is not a default button, and its click is wired below to reject the dialog.
    boxes.cmdCancel = ui::noDefaultButton(dialog, "CmdCancel", "Cancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(boxes.cmdOk);
    buttons->addWidget(boxes.cmdCancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(label2);
    layout->addWidget(boxes.txtNew);
    layout->addWidget(label3);
    layout->addWidget(boxes.txtConfirm);
    layout->addLayout(buttons);

    QObject::connect(boxes.cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return boxes;
}

std::optional<QString> PasswordChangeBoxes::confirmedPassword() const {
    // Both entries are trimmed before comparing, so "abc " and "abc" count as a match, and the
    // password returned is "abc".
    const QString newPassword = txtNew->text().trimmed();
    if (txtConfirm->text().trimmed() != newPassword) {
        ui::msgBox("The New and Confirmed Passwords do not match.");
        // The focus goes to the new-password box rather than the confirmation, so the user starts
        // both entries again.
        txtNew->setFocus();
        return std::nullopt;
    }
    return newPassword;
}
