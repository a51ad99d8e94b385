#include "shared-windows/PasswordChangeBoxes.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"

namespace {

QLineEdit* passwordBox(QDialog* dialog, const char* name) {
    auto* box = new QLineEdit(dialog);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", not as the style's dot.
    box->setStyleSheet("lineedit-password-character: 42");
    return box;
}

}  // namespace

PasswordChangeBoxes PasswordChangeBoxes::create(QDialog* dialog) {
    PasswordChangeBoxes boxes;
    auto* label2 = new QLabel("Enter New Password", dialog);
    label2->setObjectName("Label2");
    boxes.txtNew = passwordBox(dialog, "TxtNew");
    label2->setBuddy(boxes.txtNew);
    auto* label3 = new QLabel("Confirm New Password", dialog);
    label3->setObjectName("Label3");
    boxes.txtConfirm = passwordBox(dialog, "TxtConfirm");
    label3->setBuddy(boxes.txtConfirm);

    boxes.cmdOk = new QPushButton("Ok", dialog);
    boxes.cmdOk->setObjectName("CmdOk");
    boxes.cmdCancel = new QPushButton("Cancel", dialog);
    boxes.cmdCancel->setObjectName("CmdCancel");
    boxes.cmdCancel->setAutoDefault(false);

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
    const QString newPassword = txtNew->text().trimmed();
    if (txtConfirm->text().trimmed() != newPassword) {
        ui::msgBox("The New and Confirmed Passwords do not match.");
        txtNew->setFocus();
        return std::nullopt;
    }
    return newPassword;
}
