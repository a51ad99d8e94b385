/*
 * Checks the small builders for controls: named controls with an object name, a caption and a
 * parent, labels whose mnemonic moves the focus to their box, entry boxes that select their text
 * on focus, typed combo boxes, buttons that Enter does not press, bold fonts, centring a window,
 * and widening a fixed window to fit its caption. The keyboard tests show the dialog and wait
 * until it is active, because key clicks only move focus in a window that has it.
 */
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/ui/Widgets.h"

namespace {

// A dialog whose window has the focus, as a user sees it.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // Without this wait the focus and key checks that follow would run before the window could
    // take keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace

TEST(Widgets, NamedControlsTakeTheirCaptionBeforeTheParent) {
    QWidget window;
    auto* frame = ui::named<QGroupBox>(&window, "FrameJob", "Job");
    auto* button = ui::named<QPushButton>(frame, "CmdSave", "Save");
    auto* box = ui::named<QLineEdit>(frame, "txtQty");
    EXPECT_EQ(frame->objectName(), "FrameJob");
    EXPECT_EQ(frame->title(), "Job");
    EXPECT_EQ(frame->parentWidget(), &window);
    EXPECT_EQ(button->objectName(), "CmdSave");
    EXPECT_EQ(button->text(), "Save");
    EXPECT_EQ(button->parentWidget(), frame);
    EXPECT_EQ(box->objectName(), "txtQty");
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(window.findChild<QLineEdit*>("txtQty"), box);
}

TEST(Widgets, ALabelsMnemonicReachesItsBox) {
    QDialog dialog;
    auto* first = ui::named<QLineEdit>(&dialog, "txtFirst");
    auto* quantity = ui::named<QLineEdit>(&dialog, "txtQty");
    // The label is made under the box's parent and becomes its buddy. The object name is optional,
    // and a label made without one has an empty name.
    QLabel* named = ui::labelFor(quantity, "&Quantity:", "lblQty");
    QLabel* plain = ui::labelFor(first, "First:");
    EXPECT_EQ(named->buddy(), quantity);
    EXPECT_EQ(named->objectName(), "lblQty");
    EXPECT_EQ(named->parentWidget(), &dialog);
    EXPECT_TRUE(plain->objectName().isEmpty());
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(first),
                       static_cast<QWidget*>(named), static_cast<QWidget*>(quantity)})
        layout->addWidget(w);
    showActive(dialog);
    first->setFocus();
    // Alt+Q matches the &Q in the caption, so focus goes from the first box to the quantity box
    // even though other widgets sit between them in the layout.
    QTest::keyClick(&dialog, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), quantity);
}

TEST(Widgets, AnEntryBoxSelectsItsWholeTextOnFocus) {
    QDialog dialog;
    auto* other = ui::named<QLineEdit>(&dialog, "txtOther");
    QLineEdit* box = ui::entryBox(&dialog, "txtQty");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(other);
    layout->addWidget(box);
    box->setText("125");
    showActive(dialog);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);
    // Queued events from the focus change are handled before the selection is checked.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), "125");
    // Because the whole text is selected, the typed 7 replaces 125 instead of being added to it.
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), "7");
}

TEST(Widgets, ATypedComboKeepsTypedTextOutOfItsList) {
    for (const ui::Completion completion : {ui::Completion::Off, ui::Completion::FromList}) {
        SCOPED_TRACE(completion == ui::Completion::Off ? "no completion" : "completion");
        QDialog dialog;
        QComboBox* box = ui::typedCombo(&dialog, "cmbJob", completion);
        box->addItems({"J100", "J200"});
        // No entry is chosen, so the edit starts empty and the keys typed make J3 alone.
        box->setCurrentIndex(-1);
        EXPECT_EQ(box->objectName(), "cmbJob");
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(box->completer() != nullptr, completion == ui::Completion::FromList);
        showActive(dialog);
        box->setFocus();
        QTest::keyClicks(box, "J3");
        // Return does not add J3 to the list in either completion mode: the count stays at 2 while
        // J3 is still shown.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->count(), 2);
        EXPECT_EQ(box->currentText(), "J3");
    }
}

TEST(Widgets, EnterInABoxPressesADefaultingButtonOnly) {
    for (const bool defaulting : {true, false}) {
        SCOPED_TRACE(defaulting ? "auto-default" : "no default");
        QDialog dialog;
        auto* box = ui::named<QLineEdit>(&dialog, "txtName");
        QPushButton* button = defaulting ? ui::named<QPushButton>(&dialog, "CmdOk", "OK")
                                         : ui::noDefaultButton(&dialog, "CmdOk", "OK");
        EXPECT_EQ(button->objectName(), "CmdOk");
        EXPECT_EQ(button->text(), "OK");
        int presses = 0;
        QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(button);
        showActive(dialog);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(presses, defaulting ? 1 : 0);
    }
}

TEST(Widgets, BoldKeepsTheRestOfTheFont) {
    QWidget window;
    QFont font("Courier", 14);
    auto* label = ui::named<QLabel>(&window, "lblInvNo");
    label->setFont(font);
    // bold returns the widget it was given, so it can wrap a construction call.
    EXPECT_EQ(ui::bold(label), label);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_EQ(label->font().family(), font.family());
}

TEST(Widgets, AWindowIsCentredOverTheScreenOrAnotherWindow) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);

    // Not yet shown: sized to its contents first, then centred at that size.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString(60, QLatin1Char('W')), &dialog));
    // The dialog has not been shown yet, so it is first sized to its size hint and then centred on
    // the primary screen at that size.
    ui::centre(&dialog);
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
    // Within the window frame's few pixels: a top-level window moves by its frame.
    EXPECT_LE((dialog.geometry().center() - screen->geometry().center()).manhattanLength(), 10);

    QWidget owner;
    owner.setGeometry(100, 120, 600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QWidget over(&owner, Qt::Window);
    over.resize(200, 100);
    over.show();
    // A window that is already shown keeps its size and is only moved until its centre is over the
    // owner's centre.
    ui::centre(&over, &owner);
    EXPECT_EQ(over.size(), QSize(200, 100));  // shown: its size stays
    EXPECT_LE((over.geometry().center() - owner.geometry().center()).manhattanLength(), 10);
}

TEST(Widgets, AFixedWindowIsWidenedToShowItsCaption) {
    const QString caption = "A caption a good deal wider than its window";
    ASSERT_GT(ui::captionWidth(caption), 200);
    EXPECT_GT(ui::captionWidth(caption), ui::captionWidth("A caption"));

    QDialog fixed;
    fixed.setWindowTitle(caption);
    fixed.setFixedSize(200, 100);
    // The fixed window grows to captionWidth of its caption and stays fixed, with the minimum size
    // equal to the maximum size.
    ui::roomForCaption(&fixed);
    EXPECT_EQ(fixed.size(), QSize(ui::captionWidth(caption), 100));
    EXPECT_EQ(fixed.minimumSize(), fixed.maximumSize());

    // Wide enough already, or sizable by the user: as it is.
    QDialog wide;
    wide.setWindowTitle("A caption");
    wide.setFixedSize(600, 100);
    ui::roomForCaption(&wide);
    EXPECT_EQ(wide.size(), QSize(600, 100));
    QDialog sizable;
    sizable.setWindowTitle(caption);
    sizable.resize(200, 100);
    // A window the user can resize keeps its size even though its caption is wider than it.
    ui::roomForCaption(&sizable);
    EXPECT_EQ(sizable.size(), QSize(200, 100));
}

TEST(Widgets, AWindowCentredOverAnotherStaysOnTheScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect room = screen->availableGeometry();

    // Owners reaching past each edge of the screen.
    const QRect owners[] = {
        {room.right() - 150, room.bottom() - 100, 600, 400},
        {room.left() - 450, room.top() - 300, 600, 400},
    };
    for (const QRect& geometry : owners) {
        QWidget owner;
        owner.setGeometry(geometry);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QWidget over(&owner, Qt::Window);
        over.resize(300, 200);
        over.show();
        ui::centre(&over, &owner);
        EXPECT_TRUE(room.contains(over.frameGeometry()))
            << over.frameGeometry().x() << "," << over.frameGeometry().y();
    }

    // Larger than the screen: its top left corner, where the caption starts.
    QWidget owner;
    owner.setGeometry(room);
    owner.show();
    QWidget big(&owner, Qt::Window);
    big.resize(room.size() + QSize(200, 100));
    big.show();
    ui::centre(&big, &owner);
    // A window larger than the available area is placed with its frame's top left corner at the
    // corner of that area.
    EXPECT_EQ(big.frameGeometry().topLeft(), room.topLeft());
}
