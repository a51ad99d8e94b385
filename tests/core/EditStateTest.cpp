/*
 * Checks EditState, which moves a window between browsing and editing a record through the actions
 * the window hands it with setActions. The fixture's actions count their calls and return answers
 * that a test sets beforehand. support::TestDialogs holds the message boxes a test expects, with
 * the answer for each, and TearDown checks that all of them were shown.
 */
#include <memory>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "core/EditState.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace {

// The save question a default-built EditState asks; expectMessage compares it exactly, including
// the carriage return between its two lines.
const QString kQuestion = "The current record has been modified.\rSave Changes?";

// A window's side of the edit state: what each action was asked, and what
// it answers.
class EditStateTest : public support::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        dialogs = std::make_unique<support::TestDialogs>();
        // setActions shows the browsing captions at once, so shown already holds false when a test
        // body starts. begin counts its call and then, by the comma operator, returns beginAnswer.
        state.setActions({
            .begin = [this] { return ++begun, beginAnswer; },
            .save =
                [this] {
                    ++saves;
                    // A successful save ends the edit itself, as a window's own save would; a
                    // refused save leaves the state editing.
                    if (saveAnswer) state.ended();
                    return saveAnswer;
                },
            .cancel = [this] { ++cancels; },
            .show = [this](bool editing) { shown.push_back(editing); },
        });
    }
    void TearDown() override {
        EXPECT_TRUE(dialogs->done());
        dialogs.reset();
        CoreTest::TearDown();
    }

    std::unique_ptr<support::TestDialogs> dialogs;
    EditState state;
    // What begin returns; false stands for a lock that was refused.
    bool beginAnswer = true;
    bool saveAnswer = true;
    int begun = 0;
    int saves = 0;
    int cancels = 0;
    std::vector<bool> shown;
};

TEST_F(EditStateTest, TheFirstChangeBeginsTheEditOnceAndLoadingBeginsNone) {
    EXPECT_EQ(shown, std::vector<bool>{false});  // the browsing captions at once
    EXPECT_EQ(EditState::closeCaption(false), "Close");
    EXPECT_EQ(EditState::closeCaption(true), "Cancel");
    {
        // While any Loading guard is alive, changed() reports no change and begin is not called;
        // the nested pair shows that the guards stack.
        EditState::Loading loading(state);
        EditState::Loading nested(state);
        EXPECT_FALSE(state.changed());
    }
    EXPECT_EQ(begun, 0);

    beginAnswer = false;  // the lock refused: still browsing
    EXPECT_FALSE(state.changed());
    EXPECT_FALSE(state.editing());
    beginAnswer = true;
    // The first accepted change calls begin (begun becomes 2, counting the refused one). The next
    // change is already editing and does not call begin again.
    EXPECT_TRUE(state.changed());
    EXPECT_TRUE(state.changed());
    EXPECT_EQ(begun, 2);
    EXPECT_TRUE(state.editing());
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // Leaving while browsing asks nothing.
    state.cancel();
    // cancel calls the cancel action once and returns to browsing, so askSaveChanges then lets the
    // caller go on with no dialog and no second cancel.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(state.askSaveChanges());
    EXPECT_EQ(cancels, 1);
}

TEST_F(EditStateTest, TheSaveQuestionsThreeAnswers) {
    struct Case {
        ui::Answer answer;
        bool saveSucceeds;
        bool mayGoOn;
        bool editingAfter;
        int saves;
        int cancels;
    };
    // Each row traces one answer. Yes with a failing save returns false, keeps editing and counts
    // one save. No calls cancel and goes on. Cancel calls neither action and stays editing.
    const Case cases[] = {
        {ui::Answer::Yes, true, true, false, 1, 0},
        {ui::Answer::Yes, false, false, true, 1, 0},  // a refused save keeps the edit
        {ui::Answer::No, true, true, false, 0, 1},
        {ui::Answer::Cancel, true, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        saves = cancels = 0;
        saveAnswer = c.saveSucceeds;
        // ended() at the bottom of each round returns to browsing, so every round begins a new
        // edit here before asking.
        ASSERT_TRUE(state.changed());
        dialogs->expectMessage(kQuestion, c.answer);
        EXPECT_EQ(state.askSaveChanges(), c.mayGoOn);
        EXPECT_EQ(state.editing(), c.editingAfter);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(cancels, c.cancels);
        const ui::ShownDialog& asked = dialogs->shown().back();
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(asked.defaultButton, ui::Answer::Cancel);
        EXPECT_EQ(asked.title, "Record Has been modified");
        state.ended();
    }
}

TEST_F(EditStateTest, LeavingRefusedPutsTheListBackAsTheWindowsOwnSelection) {
    ASSERT_TRUE(state.changed());
    dialogs->expectMessage(kQuestion, ui::Answer::Cancel);
    std::vector<bool> reselected;
    // When leaving is refused, mayLeave calls the reselect callback while reselecting() is true,
    // so the window can tell its own reselection from the user's.
    EXPECT_FALSE(state.mayLeave([&] { reselected.push_back(state.reselecting()); }));
    EXPECT_EQ(reselected, std::vector<bool>{true});
    EXPECT_FALSE(state.reselecting());
    EXPECT_TRUE(state.editing());
    // Once more after the click or key that chose, which goes on with the list.
    QCoreApplication::sendPostedEvents();
    // The second call comes from a posted event, so it runs only once the queued events are sent.
    EXPECT_EQ(reselected, (std::vector<bool>{true, true}));

    dialogs->expectMessage(kQuestion, ui::Answer::No);
    EXPECT_TRUE(state.mayLeave([&] { FAIL() << "nothing to put back"; }));
    EXPECT_FALSE(state.editing());
}

TEST_F(EditStateTest, AnEditBeginsOnlyFromTheValuesTheFileStillHolds) {
    EditState::StoredValues file{db::Value("Seat covers")};
    int reshown = 0;
    state.setActions({
        .begin = [this] { return ++begun, true; },
        .cancel = [this] { ++cancels; },
        .stored = [&] { return file; },
        .showStored =
            [&] {
                ++reshown;
                state.shown(file);
            },
    });
    // Records the values the window shows; changed() later compares them with what stored()
    // returns.
    state.shown(file);

    file = {db::Value("Bench seats")};  // saved by another program meanwhile
    dialogs->expectMessage(
        "This record was changed by another user.  The stored values are shown.");
    // The stored values differ, so changed() begins and finds the difference. It then tells the
    // user, calls cancel to let go of the lock, asks showStored to refresh and reports no change.
    EXPECT_FALSE(state.changed());
    EXPECT_FALSE(state.editing());
    EXPECT_EQ(cancels, 1);  // the lock the begin took, let go
    EXPECT_EQ(reshown, 1);

    EXPECT_TRUE(state.changed());  // from what is shown now
    // A save of its own is what the window shows afterwards.
    file = {db::Value("Bench seat")};
    state.ended();
    // The stored values changed before ended(), yet no message comes, because the values stored
    // when an edit ends count as shown. This change therefore begins straight away (begun 3,
    // reshown still 1).
    EXPECT_TRUE(state.changed());
    EXPECT_EQ(begun, 3);
    EXPECT_EQ(reshown, 1);
}

TEST_F(EditStateTest, AnotherWindowsQuestion) {
    // The window's own question text takes the place of kQuestion in the dialog.
    EditState other(EditState::Question{"Current Material has been edited. Save Changes?", ""});
    other.setActions({.begin = [] { return true; }});
    ASSERT_TRUE(other.changed());
    dialogs->expectMessage("Current Material has been edited. Save Changes?", ui::Answer::Cancel);
    EXPECT_FALSE(other.askSaveChanges());
}

}  // namespace
