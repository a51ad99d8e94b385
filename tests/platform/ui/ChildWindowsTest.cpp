/*
 * Tests ui::showSingleChild, ui::showOwnWindow and ui::otherWindowsLoaded against a main window
 * with an MDI area. The trigger, a menu action or a button, stays disabled while the window it
 * opened lives, and is enabled again once that window is deleted on close. otherWindowsLoaded
 * reports whether main has any such window, shown or hidden.
 */
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/ui/ChildWindows.h"
#include "platform/ui/Twips.h"

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ChildWindowsTest : public ::testing::Test {
protected:
    ChildWindowsTest() {
        main.setCentralWidget(area);
        item = new QAction("&History", &main);
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QAction* item = nullptr;
};

}  // namespace

TEST_F(ChildWindowsTest, MenuItemIsDisabledWhileTheChildLives) {
    main.show();
    EXPECT_FALSE(ui::otherWindowsLoaded(main));

    QPointer<QWidget> child = new QWidget;
    ui::showSingleChild(area, item, child);
    EXPECT_FALSE(item->isEnabled());
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(ui::otherWindowsLoaded(main));

    // The window unloads itself (its own Close button).
    child->close();
    // Closing deletes the child later, and the flushes carry out that deletion before the checks.
    flushDeletes();
    flushDeletes();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_FALSE(ui::otherWindowsLoaded(main));

    // Closed through its frame.
    QPointer<QWidget> again = new QWidget;
    ui::showSingleChild(area, item, again);
    EXPECT_FALSE(item->isEnabled());
    // Closing the MDI frame must also delete the child and re-enable the item.
    area->subWindowList().first()->close();
    flushDeletes();
    EXPECT_TRUE(again.isNull());
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ChildWindowsTest, ButtonTriggerAndWindowsOutsideTheArea) {
    main.show();
    QPushButton button("Job History", &main);
    QPointer<QWidget> window = new QWidget(&main);
    // With no MDI area the window becomes a top-level window under main.
    ui::showSingleChild(nullptr, &button, window);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(ui::otherWindowsLoaded(main));

    // Hidden is still loaded.
    window->hide();
    EXPECT_TRUE(ui::otherWindowsLoaded(main));
    window->close();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(ui::otherWindowsLoaded(main));
}

TEST_F(ChildWindowsTest, AWindowOfItsOwnIsDeletedWhenItClosesAndRunsItsActivation) {
    // Counts activations so the test can check that showOwnWindow runs one.
    struct Own : QWidget, ui::ActivatedChild {
        void activate() override { ++activations; }
        int activations = 0;
    };
    main.show();
    QPointer<Own> window = new Own;
    window->setParent(&main, Qt::Window);
    // The design size is applied on show, so the window's size must equal designSize of the same
    // numbers.
    ui::setChildDesign(window, {3000, 1500});
    ui::showOwnWindow(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->activations, 1);
    EXPECT_EQ(window->size(), ui::designSize(3000, 1500));
    EXPECT_TRUE(ui::otherWindowsLoaded(main));

    window->close();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(ui::otherWindowsLoaded(main));
}
