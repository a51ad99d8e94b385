/*
 * Checks how a menu action wired by ui::wireChildWindows opens its child window in the host's MDI
 * workspace. The fake Sample window declares a 6000 by 4500 design, can throw a database error
 * from load() or close itself from activate(). The fixture wires one menu entry and flushes
 * deferred deletes so that closed windows really leave. The tests check that a window opens once
 * at its design size, disables its menu item while open and shows in a menu's window list. They
 * also check that a failed load or a self-closing activation leaves no window and the item
 * enabled.
 */
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include "core/EngineError.h"
#include "platform/db/DbError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Twips.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace {

// A child window as the programs write them: its design declared in the
// constructor, its reads in load(), its activation closing it when the
// load found nothing.
class Sample : public QWidget, public ui::ActivatedChild {
public:
    // fails makes load() throw a database error; empty makes activate() show a message and close
    // the window again.
    Sample(ChildHost& host, bool fails, bool empty) : m_fails(fails), m_empty(empty) {
        setObjectName("Sample");
        setWindowTitle("Sample Window");
        // The size is in twips; the first test expects the frame to match ui::designSize of the
        // same pair.
        ui::setChildDesign(this, {6000, 4500});
        new QLabel("Sample", this);
    }
    void load() {
        // The second test expects this error to reach the user as a message, with no window left
        // in the workspace.
        if (m_fails) throw db::DbError(db::kErrNotADatabase, "The file is damaged.");
    }
    void activate() override {
        // Counted so the first test can check that opening activates the window exactly once.
        ++activations;
        if (m_empty) {
            ui::msgBox("There is nothing to show.");
            // Closing from inside activation only schedules deletion, which is why the third test
            // calls settle() before it looks at the workspace.
            close();
        }
    }
    int activations = 0;

private:
    bool m_fails;
    bool m_empty;
};

class ChildHostTest : public support::CoreTest {
protected:
    // The host's menu table with one entry.
    QAction* wire(bool fails, bool empty) {
        auto* item = new QAction("&Sample", host.hostWidget());
        ui::wireChildWindows(host.workspace(),
                             {{item, [this, fails, empty] {
                                   // Each trigger builds a fresh Sample, with the flags captured
                                   // by value.
                                   return loadedWindow(new Sample(host, fails, empty));
                               }}});
        return item;
    }
    // Lets the closed window go, and then its frame.
    void settle() {
        // Two passes: the frame's deferred delete is only queued once the window's own deletion
        // has run, so a single pass would leave the frame in the list.
        for (int i = 0; i < 2; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    support::TestChildHost host;
    support::TestDialogs dialogs;
};

}  // namespace

TEST_F(ChildHostTest, AMenuItemOpensItsWindowOnceAtItsDesignSize) {
    QAction* item = wire(false, false);
    item->trigger();
    ASSERT_EQ(host.workspace()->subWindowList().size(), 1);
    QMdiSubWindow* frame = host.workspace()->subWindowList().front();
    auto* window = dynamic_cast<Sample*>(frame->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->activations, 1);
    EXPECT_EQ(frame->size(), ui::designSize(6000, 4500));
    // The item stays disabled while its window is open, so a second trigger cannot open a second
    // copy.
    EXPECT_FALSE(item->isEnabled());

    // The window list of a menu names it and brings it to the front.
    QMenu menu;
    menu.addAction("E&xit");
    ui::addWindowList(&menu, host.workspace());
    emit menu.aboutToShow();
    // Exit plus the two actions the window list adds while the one window is open, the last of
    // them naming it by its title.
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions().back()->text(), "Sample Window");

    window->close();
    settle();
    EXPECT_TRUE(host.workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(item->isEnabled());
    emit menu.aboutToShow();
    // With the window gone its entry is dropped, leaving two actions.
    EXPECT_EQ(menu.actions().size(), 2);
}

TEST_F(ChildHostTest, AFailedLoadIsReportedAndOpensNothing) {
    QAction* item = wire(true, false);
    dialogs.expectMessage(
        "The database could not be read or changed.\rThe database file is damaged.");
    item->trigger();
    EXPECT_TRUE(host.workspace()->subWindowList().isEmpty());
    // A failed load leaves the item usable for another try.
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ChildHostTest, AnActivationThatFindsNothingClosesTheWindowAgain) {
    QAction* item = wire(false, true);
    dialogs.expectMessage("There is nothing to show.");
    item->trigger();
    settle();
    EXPECT_TRUE(host.workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(item->isEnabled());
}
