/*
 * Tests ui::ActivatedChild and the ui helpers that show windows, through Listing windows that
 * either report something to show or leave a message when they find nothing. A scripted
 * support::TestDialogs handles message boxes and modal runs: each test queues the messages and
 * modal handlers it expects, then checks dialogs.done() once they have all been met. The cases
 * cover MDI children, windows of their own and modal dialogs. They check when activate() runs and
 * when the message is said, and that a window with nothing to show is deleted with its menu item
 * enabled again.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/ui/Activation.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/UiTest.h"

namespace {

// Runs deferred deletions already posted. Tests call it twice after a close, so that a deletion
// posted while the first batch runs is also carried out.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A window that lists something, or leaves its message when it finds nothing,
// as the system's windows do in their load.
template <class Base>
class Listing : public Base, public ui::ActivatedChild {
public:
    // The fill runs in the constructor, as a load would, so the nothing-to-show state is set
    // before the window is shown.
    explicit Listing(bool found) {
        // expectModal finds the dialog by this object name.
        this->setObjectName("frmListing");
        fill(found);
    }
    void fill(bool found) {
        if (found)
            somethingToShow();
        else
            nothingToShow("There is nothing to list.");
    }
    // Found nothing, and is not to be shown at all.
    void fillUnshown() { closeUnshown("There is nothing to list."); }
    using ui::ActivatedChild::checkAgainWhenActive;
    using ui::ActivatedChild::closeShowingNothing;
    // Counts calls, so a test can check that activation ran once, or not at all when nothing was
    // shown.
    void activate() override { ++activations; }
    int activations = 0;
};

using ChildListing = Listing<QWidget>;

class DialogListing : public Listing<QDialog> {
public:
    using Listing<QDialog>::Listing;
    // Counts before the usual reject; a dialog with nothing to show ends this way in these tests.
    void reject() override {
        ++rejections;
        QDialog::reject();
    }
    int rejections = 0;
};

// The fixture is a shown main window whose central widget is the MDI area, with an action used as
// the listing's menu item. dialogs is declared first, so it is built before main and destroyed
// after it.
class ActivationTest : public ::testing::Test {
protected:
    ActivationTest() {
        main.setCentralWidget(area);
        item = new QAction("&List", &main);
        main.resize(800, 600);
        main.show();
    }
    support::TestDialogs dialogs;
    QMainWindow main;
    // Owned by main once the constructor sets it as the central widget.
    QMdiArea* area = new QMdiArea;
    QAction* item = nullptr;
};

}  // namespace

TEST_F(ActivationTest, AChildWindowWithNothingToShowSaysSoAndCloses) {
    struct Case {
        const char* name;
        bool found;
        bool ownWindow;
    };
    const Case cases[] = {
        {"nothing, in the workspace", false, false},
        {"nothing, a window of its own", false, true},
        {"something, in the workspace", true, false},
        {"something, a window of its own", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QPointer turns null when the window is deleted, which is how the test sees that it was
        // unloaded.
        QPointer<ChildListing> window = new ChildListing(c.found);
        EXPECT_EQ(window->foundNothing(), !c.found);
        // Queued before showing, because the show is where the message is said.
        if (!c.found) dialogs.expectMessage("There is nothing to list.");
        if (c.ownWindow) {
            // Qt::Window makes it a top-level window under main rather than an MDI child.
            window->setParent(&main, Qt::Window);
            ui::showOwnWindow(window);
        } else {
            ui::showSingleChild(area, item, window);
        }
        EXPECT_TRUE(dialogs.done());
        flushDeletes();
        flushDeletes();
        if (c.found) {
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->activations, 1);
            window->close();
            flushDeletes();
            flushDeletes();
        }
        // Closed: unloaded, its menu item enabled again.
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

TEST_F(ActivationTest, AModalDialogIsActivatedOnceShownAndRejectedWithNothingToShow) {
    // Runs once with nothing to show and once with something. The handler records the activation
    // count at the moment the modal run reaches it.
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found ? "something" : "nothing");
        DialogListing dialog(found);
        dialog.setParent(&main, Qt::Dialog);
        int activationsSeen = -1;
        // With nothing to show, the handler sees the dialog hidden and does not accept it, so the
        // run ends in a reject.
        dialogs.expectModal("frmListing", [&](QWidget& w) {
            activationsSeen = dialog.activations;
            EXPECT_EQ(w.isVisible(), found);
            if (w.isVisible()) static_cast<QDialog&>(w).accept();
        });
        if (!found) dialogs.expectMessage("There is nothing to list.");
        const int result = ui::runModal(dialog);
        EXPECT_TRUE(dialogs.done());
        // The activation ran before the handler, only with something to show.
        EXPECT_EQ(activationsSeen, found ? 1 : 0);
        EXPECT_EQ(result, found ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.rejections, found ? 0 : 1);
    }
}

TEST_F(ActivationTest, AModalRunThatNeverShowsTheWindowLeavesNoActivationBehind) {
    DialogListing dialog(true);
    dialog.setParent(&main, Qt::Dialog);
    dialogs.expectModal("frmListing", [](QWidget& w) { static_cast<QDialog&>(w).accept(); });
    // Shown otherwise first: not a modal run, no activation.
    dialog.show();
    dialog.hide();
    QApplication::processEvents();
    EXPECT_EQ(dialog.activations, 0);
    // The first real modal run uses the one scripted modal and activates once.
    ui::runModal(dialog);
    EXPECT_EQ(dialog.activations, 1);
    // A run the script refuses closes the window unshown: no activation is
    // left to run at a later show.
    int refused = 0;
    // The only expectModal has been used, so the next run finds no script; the handler counts that
    // instead of failing the test.
    dialogs.setFailureHandler([&refused](const QString&) { ++refused; });
    ui::runModal(dialog);
    EXPECT_EQ(refused, 1);
    // Showing afterwards must not run an activation left pending by the refused run.
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.activations, 1);
    dialog.hide();
}

TEST_F(ActivationTest, AWindowThatChecksAgainSaysSoWhenTheUserComesBack) {
    QPointer<ChildListing> window = new ChildListing(true);
    window->checkAgainWhenActive();
    ui::showSingleChild(area, item, window);
    // A second child shown in front takes activation away from the listing; passing no action ties
    // no menu item to it.
    auto* other = new QWidget;
    other->setObjectName("other");
    ui::showSingleChild(area, static_cast<QAction*>(nullptr), other);
    QApplication::processEvents();

    // A fill while the other window is in front finds nothing: said once the
    // user comes back, and only once.
    window->fill(false);
    dialogs.expectMessage("There is nothing to list.");
    // Making the listing's frame active again is what says the held message, after which the
    // window closes.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ui::outerFrame(window)));
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.done());
    flushDeletes();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ActivationTest, AListThatEmptiesWhileShownSaysSoAtOnce) {
    QPointer<ChildListing> window = new ChildListing(true);
    ui::showSingleChild(area, item, window);
    dialogs.expectMessage("All records have been removed.");
    // The window is already shown, so the message is said at once.
    window->closeShowingNothing("All records have been removed.");
    EXPECT_TRUE(dialogs.done());
    flushDeletes();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ActivationTest, AWindowClosedUnshownSaysItsMessageBeforeAnythingIsShown) {
    // Something is a normal load. NothingUnshown is built with something, then calls closeUnshown,
    // so unlessNothingToShow says the message with the window hidden and deletes it.
    // NothingOnceShown is built finding nothing, so its message waits for the show.
    enum class Load { Something, NothingUnshown, NothingOnceShown };
    for (const Load load : {Load::Something, Load::NothingUnshown, Load::NothingOnceShown}) {
        SCOPED_TRACE(static_cast<int>(load));
        QPointer<DialogListing> dialog = new DialogListing(load != Load::NothingOnceShown);
        dialog->setParent(&main, Qt::Dialog);
        if (load == Load::NothingUnshown) {
            dialog->fillUnshown();
            dialogs.expectMessage("There is nothing to list.", ui::Answer::Ok, [&] {
                EXPECT_FALSE(dialog->isVisible()) << "the message comes alone";
            });
        }
        // Returns the window when it may be shown, or null once a window closed unshown has said
        // its message.
        DialogListing* shown = ui::unlessNothingToShow(dialog.data());
        EXPECT_TRUE(dialogs.done());
        if (load == Load::NothingUnshown) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_TRUE(dialog.isNull()) << "deleted unshown";
            continue;
        }
        ASSERT_EQ(shown, dialog.data());
        // Shown afterwards as usual: its activation runs, and a message left
        // for it is said then, over the window, which closes.
        if (load == Load::NothingOnceShown)
            dialogs.expectMessage("There is nothing to list.", ui::Answer::Ok,
                                  [&] { EXPECT_TRUE(dialog->isVisible()); });
        ui::showOwnWindow(shown);
        EXPECT_TRUE(dialogs.done());
        // Only the normal load activates; the dialog with nothing to show is instead rejected
        // once, after its message.
        EXPECT_EQ(shown->activations, load == Load::Something ? 1 : 0);
        EXPECT_EQ(shown->rejections, load == Load::Something ? 0 : 1);
        shown->close();
        flushDeletes();
        flushDeletes();
    }
    // A window whose load failed is none.
    EXPECT_EQ(ui::unlessNothingToShow(static_cast<DialogListing*>(nullptr)), nullptr);
}
