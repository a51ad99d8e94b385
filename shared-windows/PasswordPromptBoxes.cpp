/*
 * Builds a centred password prompt: a wrapped heading, a masked box and OK/Cancel buttons. It
 * returns the widgets for the dialog to wire, since neither button is connected here.
 */
#include "shared-windows/PasswordPromptBoxes.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/DesignFont.h"
#include "platform/ui/Widgets.h"

PasswordPromptBoxes PasswordPromptBoxes::create(QDialog* dialog, const QString& request) {
    PasswordPromptBoxes boxes;
    auto* label1 = ui::named<QLabel>(dialog, "Label1", request);
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    label1->setFont(ui::designFont(ui::DesignFace::SansSerif, 13.5, true));

    boxes.txtPass = ui::named<QLineEdit>(dialog, "TxtPass");
    boxes.txtPass->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", not as the style's dot.
    boxes.txtPass->setStyleSheet("lineedit-password-character: 42");
    // The buddy lets the heading's keyboard shortcut, if it has one, move the focus to the
    // password box.
    label1->setBuddy(boxes.txtPass);

    boxes.cmbOk = ui::named<QPushButton>(dialog, "CmbOk", "OK");
    // OK is the default button, so pressing Enter in the box submits the password.
    boxes.cmbOk->setDefault(true);
    boxes.cmbCancel = ui::noDefaultButton(dialog, "CmbCancel", "Cancel");

    auto* buttons = new QHBoxLayout;
    // Stretches on both sides keep the two buttons centred.
    buttons->addStretch();
    buttons->addWidget(boxes.cmbOk);
    buttons->addWidget(boxes.cmbCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(label1);
    layout->addWidget(boxes.txtPass);
    layout->addLayout(buttons);
    // Both buttons are returned unconnected; the dialog must wire OK and Cancel itself.
    return boxes;
}
