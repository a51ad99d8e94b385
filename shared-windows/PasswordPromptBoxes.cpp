#include "shared-windows/PasswordPromptBoxes.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/DesignFont.h"

PasswordPromptBoxes PasswordPromptBoxes::create(QDialog* dialog, const QString& request) {
    PasswordPromptBoxes boxes;
    auto* label1 = new QLabel(request, dialog);
    label1->setObjectName("Label1");
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    label1->setFont(ui::designFont(ui::DesignFace::SansSerif, 13.5, true));

    boxes.txtPass = new QLineEdit(dialog);
    boxes.txtPass->setObjectName("TxtPass");
    boxes.txtPass->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", not as the style's dot.
    boxes.txtPass->setStyleSheet("lineedit-password-character: 42");
    label1->setBuddy(boxes.txtPass);

    boxes.cmbOk = new QPushButton("OK", dialog);
    boxes.cmbOk->setObjectName("CmbOk");
    boxes.cmbOk->setDefault(true);
    boxes.cmbCancel = new QPushButton("Cancel", dialog);
    boxes.cmbCancel->setObjectName("CmbCancel");
    boxes.cmbCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(boxes.cmbOk);
    buttons->addWidget(boxes.cmbCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(label1);
    layout->addWidget(boxes.txtPass);
    layout->addLayout(buttons);
    return boxes;
}
