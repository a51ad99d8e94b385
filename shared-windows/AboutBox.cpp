/*
 * Builds the fixed-size About dialog: the application icon, a product-and-version label and a
 * boxed company label above an OK button. activate fills both labels from process-wide values. It
 * runs once during construction and again on every show or activation, so the text follows the
 * current company name.
 */
#include "shared-windows/AboutBox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProductInfo.h"
#include "core/ProcessValues.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/HorizontalRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    // The dialog cannot be resized; its size comes from the design dimensions passed to
    // ui::designSize.
    setFixedSize(ui::designSize(5505, 3915));

    auto* picIcon = ui::named<QLabel>(this, "picIcon");
    picIcon->setFixedSize(32, 32);
    // The picture is the application's window icon at 32 by 32, so it matches whatever icon the
    // program has set.
    picIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    m_lblProductName = ui::named<QLabel>(this, "lblProductName");
    m_lblProductName->setFont(ui::designFont(ui::DesignFace::Arial, 9));
    m_lblcompanyname = ui::named<QLabel>(this, "lblcompanyname");
    m_lblcompanyname->setFont(ui::designFont(ui::DesignFace::Arial, 9, true));
    // The company name is boxed and word-wrapped, so a long name wraps inside the frame instead of
    // widening the dialog.
    m_lblcompanyname->setFrameShape(QFrame::Box);
    m_lblcompanyname->setWordWrap(true);

    auto* command1 = ui::named<QPushButton>(this, "Command1", "OK");
    command1->setDefault(true);
    // OK is the default button, so Enter also accepts the dialog.
    connect(command1, &QPushButton::clicked, this, &AboutBox::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_lblProductName);
    texts->addWidget(m_lblcompanyname);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(ui::horizontalRule(this, "Line1"));
    layout->addWidget(ui::horizontalRule(this, "Line2"));
    layout->addLayout(buttons);

    // Filling the labels here means they already hold text before the first show.
    activate();
}

bool AboutBox::event(QEvent* event) {
    // The labels are refilled on each activation or show, so a company name changed elsewhere
    // appears the next time the box comes up.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) activate();
    return QDialog::event(event);
}

void AboutBox::activate() {
    m_lblcompanyname->setText(companyName);
    // The trimmed product name and three version numbers are joined with a space and dots; for
    // example, a name of "Xyz  " with versions 2, 1 and 7 shows "Xyz 2.1.7".
    m_lblProductName->setText(QString("%1 %2.%3.%4")
                                  .arg(QString(kProductName).trimmed())
                                  .arg(kVersionMajor)
                                  .arg(kVersionMinor)
                                  .arg(kVersionRevision));
}
