/*
 * Tests the entry filters that ui attaches to line edits and editable combo boxes. numericEntry
 * keeps only text that reads as a number in the current locale, and lengthLimit caps the length; a
 * rejected keystroke is taken back with a beep, counted by ui::beepCount or sent to a handler set
 * with setBeepHandler. Text is typed through support::typeText, where \b acts as Backspace, and
 * beeps are counted as the difference around each step. selectAllOnFocus is checked for focus
 * given by code and by a mouse click.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "platform/ui/EntryFilter.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/UiTest.h"

namespace {

// Fields: locale name, keys typed, expected text, and expected number of beeps.
struct TypingCase {
    const char* locale;
    const char* typed;
    const char* expected;
    int beeps;
};

class NumericTyping : public ::testing::TestWithParam<TypingCase> {};

}  // namespace

TEST_P(NumericTyping, RejectedKeysAreTakenBackWithABeep) {
    const TypingCase& c = GetParam();
    // Sets the default locale for this case, so the decimal point is "." under en_US and "," under
    // de_DE.
    support::LocaleScope scope{QLocale(QString::fromLatin1(c.locale))};
    QLineEdit box;
    ui::numericEntry(&box);
    // beepCount keeps counting across tests, so only the difference is compared.
    const int before = ui::beepCount();
    support::typeText(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(ui::beepCount() - before, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, NumericTyping,
    ::testing::Values(TypingCase{"en_US", "12.5", "12.5", 0},
                      TypingCase{"en_US", "1a2", "12", 1},    // the letter is taken back
                      TypingCase{"en_US", "1.5.", "1.5", 1},  // a second point is not a number
                      TypingCase{"en_US", "-", "", 1},        // a lone sign is not a number
                      TypingCase{"en_US", "7\b", "", 0},      // emptied: accepted silently
                      TypingCase{"de_DE", "12,5", "12,5", 0}, TypingCase{"de_DE", "1,5,", "1,5", 1},
                      TypingCase{"de_DE", "3x", "3", 1}));

TEST(EntryFilter, NumericBoxWithLengthAndEmptyBeep) {
    QLineEdit box;
    // Beeps when emptied and allows at most 3 characters, so the fourth digit is taken back with
    // one beep.
    ui::numericEntry(&box, ui::EmptyText::Beeps, 3);
    int before = ui::beepCount();
    support::typeText(box, "1234");
    EXPECT_EQ(box.text(), "123");
    EXPECT_EQ(ui::beepCount() - before, 1);

    // Emptying the box beeps once and leaves it empty, also when code does it.
    before = ui::beepCount();
    support::typeText(box, "\b\b\b");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(ui::beepCount() - before, 1);
    box.setText("5");
    before = ui::beepCount();
    // Emptying the box from code beeps too.
    box.clear();
    EXPECT_EQ(ui::beepCount() - before, 1);
}

TEST(EntryFilter, LengthLimitedBoxes) {
    QLineEdit box;
    ui::lengthLimit(&box, 10);
    int before = ui::beepCount();
    support::typeText(box, "ABCDEFGHIJK");
    EXPECT_EQ(box.text(), "ABCDEFGHIJ");
    EXPECT_EQ(ui::beepCount() - before, 1);

    // A text that code put there against the rule can still be shortened.
    box.setText("ABCDEFGHIJKLM");
    before = ui::beepCount();
    support::typeText(box, "\b");
    EXPECT_EQ(box.text(), "ABCDEFGHIJKL");
    support::typeText(box, "Z");
    EXPECT_EQ(box.text(), "ABCDEFGHIJKL");
    EXPECT_EQ(ui::beepCount() - before, 1);

    // The edit box of a combo box works the same way.
    QComboBox combo;
    combo.setEditable(true);
    ui::lengthLimit(&combo, 3);
    before = ui::beepCount();
    support::typeText(*combo.lineEdit(), "ABCD");
    EXPECT_EQ(combo.currentText(), "ABC");
    EXPECT_EQ(ui::beepCount() - before, 1);
}

TEST(EntryFilter, BeepHandlerReplacesTheSound) {
    int sounds = 0;
    // While a handler is set, a rejection calls it instead of making the sound; it is reset
    // afterwards so later tests get the usual beep.
    ui::setBeepHandler([&]() { ++sounds; });
    QLineEdit box;
    ui::numericEntry(&box);
    support::typeText(box, "x");
    ui::setBeepHandler(nullptr);
    EXPECT_EQ(sounds, 1);
}

TEST(EntryFilter, SelectAllOnFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit("first", &window);
    auto* second = new QLineEdit("second value", &window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText("combo text");
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(combo);
    // The first box has no filter, so moving focus away to it and back is an ordinary focus
    // change.
    ui::selectAllOnFocus(second);
    ui::selectAllOnFocus(combo);
    window.show();
    window.activateWindow();
    // Waits for the window to be active so that setFocus delivers focus-in events.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus(Qt::OtherFocusReason);
    second->setCursorPosition(0);
    second->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(second->selectedText(), "second value");

    // A click that gives the focus still leaves the whole text selected.
    first->setFocus(Qt::OtherFocusReason);
    second->deselect();
    // Clicking at x = 5 would put the cursor near the start, yet the whole text ends up selected.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, second->height() / 2));
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "second value");

    combo->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "combo text");
}
