/*
 * Checks ui::userLeftBox, which judges from a focus event whether the user moved away from a line
 * edit. A table gives the expected answer for each focus reason, and a second test covers focus
 * coming in, a hidden window and an object that is not a box.
 */
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/LeaveRule.h"

namespace {

// How focus leaves a box, and whether that is the user leaving it.
struct LeaveCase {
    Qt::FocusReason reason;
    bool left;
    const char* why;
};

// Only the four keyboard and mouse reasons at the top count as leaving. The why text is streamed
// into any failure so it names the reason that failed.
const LeaveCase kCases[] = {
    {Qt::TabFocusReason, true, "Tab"},
    {Qt::BacktabFocusReason, true, "Shift+Tab"},
    {Qt::MouseFocusReason, true, "a click elsewhere"},
    {Qt::ShortcutFocusReason, true, "a label's mnemonic"},
    {Qt::ActiveWindowFocusReason, false, "another window, such as a message box"},
    {Qt::PopupFocusReason, false, "a list dropping down"},
    {Qt::MenuBarFocusReason, false, "the menu bar"},
    {Qt::OtherFocusReason, false, "the program moving the focus"},
    {Qt::NoFocusReason, false, "no reason given"},
};

class LeaveRuleTest : public ::testing::Test {
protected:
    // The layout reparents the box into the window, which then deletes it. Showing the window lets
    // the second test hide it and see the box no longer count as left.
    LeaveRuleTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        window.show();
    }
    QWidget window;
    QLineEdit* box = new QLineEdit;
};

}  // namespace

TEST_F(LeaveRuleTest, OnlyTheUserLeavesABox) {
    for (const LeaveCase& c : kCases) {
        const QFocusEvent out(QEvent::FocusOut, c.reason);
        EXPECT_EQ(ui::userLeftBox(box, &out), c.left) << c.why;
    }
}

TEST_F(LeaveRuleTest, ABoxHiddenWithItsWindowOrGettingTheFocusIsNotLeft) {
    const QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_FALSE(ui::userLeftBox(box, &in));
    window.hide();
    const QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_FALSE(ui::userLeftBox(box, &out));
    QObject notABox;
    EXPECT_FALSE(ui::userLeftBox(&notABox, &out));
}
