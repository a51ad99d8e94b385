/*
 * Tests for the punch-edit selection window: how it opens, how it checks typed dates, which
 * choices it refuses, and how it opens or reloads the punch editor. Each test opens the window
 * through the fixture host, types dates or picks a job, and presses Command1 (OK) or Command2
 * (cancel). It then calls settle() so that closes and opens queued by the window take effect
 * before anything is checked. The choice lives in supervisor::punchSelection(), outside the
 * window, and the editor reads it. Every message a step should raise is queued on the dialogs stub
 * before that step runs.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ui/Grid.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/punches/PunchSelection.h"
#include "tests/supervisor/punches/PunchEditFixture.h"
#include "tests/support/LocaleScope.h"

namespace {

using supervisor::ActionKind;

// Fixture helpers. The single-argument helpers look windows up by name, so a closed window reads
// as nullptr rather than a dangling pointer.
class PuneditSelTest : public support::PunchEditFixture {
protected:
    // The selection window, opened as its menu item opens it.
    QWidget* openSelection() { return host->open("PuneditSel", ActionKind::OwnWindow); }

    // Chooses a range in a new selection window and presses OK.
    void chooseRange(const QString& start, const QString& end) {
        // ASSERT_NE in a void helper returns only from the helper, so the calling test goes on and
        // fails at its own later checks.
        QWidget* window = openSelection();
        ASSERT_NE(window, nullptr);
        support::setText(*window, "txtStart", start);
        support::setText(*window, "txtEnd", end);
        // settle() lets the selection window close and the editor open before the caller checks
        // either.
        support::click(*window, "Command1");
        settle();
    }
    void chooseJob(const QString& job) {
        QWidget* window = openSelection();
        ASSERT_NE(window, nullptr);
        // Job mode must be switched on first, because CmbJob is enabled only while Opt2 is checked
        // (see the first test).
        support::click(*window, "Opt2");
        support::choose(*window, "CmbJob", job);
        support::click(*window, "Command1");
        settle();
    }
    QWidget* editor() { return host->loaded("PunchEdit"); }
    QWidget* selection() { return host->loaded("PuneditSel"); }
    static bool enabled(const QWidget& window, const char* name) {
        return support::find<QWidget>(window, name)->isEnabled();
    }
    // Leaves a date box as a user does, by Tab.
    static void leave(QWidget& window, const char* box) {
        // The event goes straight to the box with sendEvent, so the box's leave check runs at
        // once, even when the test window has no real keyboard focus.
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(support::find<QWidget>(window, box), &event);
    }
};

}  // namespace

// The window is a fixed-size top-level window with no close or min/max boxes, centred over the
// host; its menu item stays enabled while it is open.
TEST_F(PuneditSelTest, OpensCentredWithoutCloseBoxInDateModeAndComesToTheFrontAgain) {
    QWidget* window = openSelection();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Punches Edit Select");
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // a fixed border
    // The Manhattan distance of up to 2 pixels allows for the odd-pixel rounding of centring.
    EXPECT_LE(
        (window->geometry().center() - host->hostWidget()->geometry().center()).manhattanLength(),
        2);
    EXPECT_TRUE(host->item("PuneditSel")->isEnabled());

    // Date mode; each job number once, in order, the first chosen.
    EXPECT_TRUE(support::find<QRadioButton>(*window, "Opt1")->isChecked());
    // The fixture's punches carry jobs J100 and J200; the list holds each job once, sorted, and is
    // not editable.
    auto* jobs = support::find<QComboBox>(*window, "CmbJob");
    EXPECT_FALSE(jobs->isEditable());
    ASSERT_EQ(jobs->count(), 2);
    EXPECT_EQ(jobs->itemText(0), "J100");
    EXPECT_EQ(jobs->itemText(1), "J200");
    EXPECT_EQ(jobs->currentText(), "J100");
    const char* dateControls[] = {"Label2", "Label3", "txtStart", "txtEnd"};
    const char* jobControls[] = {"Label1", "CmbJob"};
    // The sequence date, job, date checks both directions of the switch and that returning to date
    // mode enables the date boxes again.
    for (bool jobMode : {false, true, false}) {
        if (jobMode)
            support::click(*window, "Opt2");
        else
            support::click(*window, "Opt1");
        for (const char* name : dateControls) EXPECT_EQ(enabled(*window, name), !jobMode) << name;
        for (const char* name : jobControls) EXPECT_EQ(enabled(*window, name), jobMode) << name;
    }

    // Opening the window while it is minimized returns the same widget and restores it; it does
    // not create a second window.
    window->showMinimized();
    EXPECT_EQ(openSelection(), window);
    EXPECT_FALSE(window->isMinimized());

    // Command2 closes the window without choosing.
    support::click(*window, "Command2");
    settle();
    EXPECT_EQ(selection(), nullptr);
}

TEST_F(PuneditSelTest, WithoutJobsItSaysSoAndCloses) {
    // The INFO rows are removed, but one punch is still added, so the refusal comes from the
    // missing jobs and not from missing punches.
    execute("DELETE FROM INFO");
    addPunch({});
    dialogs->expectMessage(
        "No Job Information records exist in the database\r"
        "Select Enter New Job from the Job Information menu to create a job.");
    // The returned pointer is ignored because the window shows its message and closes itself.
    openSelection();
    settle();
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(PuneditSelTest, ADateBoxIsCheckedAndRewrittenWhenTheUserLeavesIt) {
    QWidget* window = openSelection();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* box;
        const char* typed;
        const char* after;
        std::vector<const char*> messages;
    };
    // Rewriting pads to two digits and reads a two-digit year as 20xx: "3/4/03" becomes
    // "03/04/2003", and dashes become slashes. An empty box raises no message. A time part or
    // unreadable text is left as typed, with two messages in order.
    const Case cases[] = {
        {"txtStart", "3/4/03", "03/04/2003", {}},
        {"txtEnd", "12-31-2024", "12/31/2024", {}},
        {"txtStart", "", "", {}},
        {"txtStart",
         "3/4/2003 10:15",
         "3/4/2003 10:15",
         {"Please enter only the date!", "Please enter a valid date for starting date."}},
        {"txtEnd",
         "3/4/2003 10:15",
         "3/4/2003 10:15",
         {"Please enter only the date!", "Please enter a valid date for ending date."}},
        {"txtStart",
         "someday",
         "someday",
         {"Invalid Date!", "Please enter a valid date for starting date."}},
    };
    // One window serves every case. dialogs->done() confirms that exactly the queued messages were
    // shown on leaving.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        support::setText(*window, c.box, c.typed);
        for (const char* message : c.messages) dialogs->expectMessage(message);
        leave(*window, c.box);
        EXPECT_EQ(support::textOf(*window, c.box), c.after);
        EXPECT_TRUE(dialogs->done());
    }
}

// The order of the checks is shown by the cases: a missing start is reported before a missing end,
// a missing end before an invalid start, and validity before order. Equal dates count as reversed.
// The punch count is checked only after all of these.
TEST_F(PuneditSelTest, OkRefusesIncompleteAndReversedRangesInOrder) {
    addPunch({.time = "2024-03-04 10:00:00"});
    struct Case {
        const char* start;
        const char* end;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "Please enter a date for starting date."},
        {"", "03/05/2024", "Please enter a date for starting date."},
        {"03/04/2024", "", "Please enter a date for ending date."},
        {"someday", "", "Please enter a date for ending date."},
        {"someday", "03/05/2024", "Please enter a valid date for starting date."},
        {"03/04/2024 10:00", "03/05/2024", "Please enter a valid date for starting date."},
        {"03/04/2024", "never", "Please enter a valid date for ending date."},
        {"03/04/2024", "03/04/2024", "The starting date must come before the ending date."},
        {"03/05/2024", "03/04/2024", "The starting date must come before the ending date."},
        {"03/05/2024", "03/06/2024", "There are no punches between these dates."},
    };
    QWidget* window = openSelection();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        support::setText(*window, "txtStart", c.start);
        support::setText(*window, "txtEnd", c.end);
        dialogs->expectMessage(c.message);
        support::click(*window, "Command1");
        settle();
        // A refusal keeps the window open and leaves the typed text as it was; no editor opens.
        EXPECT_EQ(selection(), window);  // still open, the entries as typed
        EXPECT_EQ(support::textOf(*window, "txtStart"), c.start);
        EXPECT_EQ(editor(), nullptr);
    }
    // An end date of 0 days in the shared choice shows that no refused attempt stored anything.
    EXPECT_EQ(supervisor::punchSelection().enddate.days, 0.0);  // no choice made
}

TEST_F(PuneditSelTest, FiveHundredPunchesOpenTheEditorAndOneMoreIsRefused) {
    // 500 punches fall between 3/4 and 3/5, and 501 fall between 3/6 and 3/7, so each limit is met
    // on one side only.
    addPunches(500, "J100", "2024-03-04 00:01:00");  // within 3/4 and 3/5
    addPunches(501, "J200", "2024-03-06 00:01:00");  // within 3/6 and 3/7
    struct Case {
        bool range;
        const char* what;  // job or starting date
        const char* message;
    };
    const Case cases[] = {
        {true, "03/04/2024", nullptr},
        {false, "J100", nullptr},
        {true, "03/06/2024",
         "There are to many punches between these dates.  Please narrow your search."},
        {false, "J200", "There are to many punches for this job.  Please narrow your search."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message) dialogs->expectMessage(c.message);
        if (c.range)
            chooseRange(c.what,
                        QDate::fromString(c.what, "MM/dd/yyyy").addDays(1).toString("MM/dd/yyyy"));
        else
            chooseJob(c.what);
        // A refused choice leaves the window open. It is closed by hand so that the next case
        // opens a fresh one.
        if (c.message) {
            EXPECT_NE(selection(), nullptr);
            EXPECT_EQ(editor(), nullptr);
            selection()->close();
            settle();
            continue;
        }
        // An accepted choice closes the selection window and opens the editor. The editor is
        // closed again so that the next case starts without it.
        EXPECT_EQ(selection(), nullptr);
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(grid(*editor())->rows(), 501);
        editor()->close();
        settle();
    }
}

// J100 has no punches here, only J200, so the per-job count is zero.
TEST_F(PuneditSelTest, AJobWithoutPunchesIsRefused) {
    addPunch({.job = "J200"});
    dialogs->expectMessage("There are no punches for this job.");
    chooseJob("J100");
    EXPECT_NE(selection(), nullptr);
    EXPECT_EQ(editor(), nullptr);
}

// Both bounds are exclusive: the range runs from just after midnight of the
// first day to midnight of the ending day.
TEST_F(PuneditSelTest, TheRangeLiesStrictlyBetweenTheTwoMidnights) {
    // Both midnights, 3/4 00:00:00 and 3/6 00:00:00, fall outside the range, as does 08:00 on 3/6.
    // 00:00:01 on 3/4 and 23:59:59 on 3/5 are listed.
    for (const char* time : {"2024-03-04 00:00:00", "2024-03-04 00:00:01", "2024-03-05 23:59:59",
                             "2024-03-06 00:00:00", "2024-03-06 08:00:00"})
        addPunch({.time = time});
    chooseRange("3/4/2024", "3/6/2024");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(column(*editor(), 6),
              QStringList({"03/04/2024 12:00:01 am", "03/05/2024 11:59:59 pm"}));
    const supervisor::PunchSelection& chosen = supervisor::punchSelection();
    // The typed days are stored as given, not moved to the exclusive bounds. A range choice leaves
    // the job empty.
    EXPECT_EQ(chosen.start, day(2024, 3, 4));
    EXPECT_EQ(chosen.enddate, day(2024, 3, 6));
    EXPECT_EQ(chosen.job, "");
}

// A count of open punches and of punches of unknown employees passes; the
// editor then finds nothing to list.
TEST_F(PuneditSelTest, ACountedChoiceWithNothingToListOpensNoEditor) {
    // The uncleared "Clock In" punch and E9's punch both pass the count. The editor lists neither,
    // so it reports no punches and closes, and the selection window closes too.
    addPunch({.employee = "E1", .inout = "Clock In", .cleared = false});
    addPunch({.employee = "E9"});
    dialogs->expectMessage("The database does not contain any punches.");
    chooseJob("J100");
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(host->workspace()->subWindowList().isEmpty());
}

// The stored choice survives after the editor closes. Cancel does not change it, and a later range
// choice replaces the job.
TEST_F(PuneditSelTest, TheChoiceOutlivesTheWindowAndALaterRangeReplacesAJob) {
    addPunch({.job = "J100", .time = "2024-03-04 10:00:00"});
    addPunch({.job = "J200", .time = "2024-03-08 10:00:00"});
    chooseJob("J100");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(supervisor::punchSelection().job, "J100");
    editor()->close();
    settle();

    // Cancel leaves the choice as it was.
    QWidget* window = openSelection();
    support::setText(*window, "txtStart", "3/8/2024");
    support::click(*window, "Command2");
    settle();
    EXPECT_EQ(supervisor::punchSelection().job, "J100");

    chooseRange("3/8/2024", "3/9/2024");
    ASSERT_NE(editor(), nullptr);
    // Only J200's punch lies on 3/8, so a single J200 row proves that the range replaced the job.
    EXPECT_EQ(column(*editor(), 1), QStringList{"J200"});
    // Reloads read the choice again.
    clickHeading(*editor(), 0);
    EXPECT_EQ(column(*editor(), 1), QStringList{"J200"});
}

TEST_F(PuneditSelTest, OkWithTheEditorOpenListsTheNewChoiceThere) {
    addPunch({.job = "J100"});
    addPunch({.employee = "E2", .job = "J200"});
    addPunch({.employee = "E2", .job = "J200", .time = "2024-03-04 11:00:00"});
    chooseJob("J100");
    QPointer<QWidget> open = editor();
    ASSERT_NE(open, nullptr);
    // A row is selected so that the test can check that a new choice clears the employee label.
    clickRow(*open, 1);

    // Another window in front of the editor.
    auto* other = new QWidget;
    other->setObjectName("other");
    host->workspace()->addSubWindow(other)->show();
    host->workspace()->setActiveSubWindow(host->workspace()->subWindowList().last());

    chooseJob("J200");
    // The open editor is reused rather than a new one opened, and it now lists J200's two punches.
    // Only the editor and the other window are in the workspace.
    EXPECT_EQ(editor(), open.data());
    EXPECT_EQ(column(*open, 0), QStringList({"Baker, Bob", "Baker, Bob"}));
    EXPECT_EQ(support::textOf(*open, "lblEmploy"), "");
    EXPECT_EQ(host->workspace()->activeSubWindow()->widget(), open.data());
    EXPECT_EQ(host->workspace()->subWindowList().size(), 2);

    // A new choice with nothing to list closes it, with one message.
    addPunch({.employee = "E9", .job = "J100", .time = "2024-03-04 12:00:00"});
    // Only E9's punch remains. It passes the count but lists nothing, so the open editor is closed
    // after a single message.
    execute("DELETE FROM PUNCHES WHERE FEMPLOYEE <> 'E9'");
    dialogs->expectMessage("The database does not contain any punches.");
    chooseJob("J100");
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(editor(), nullptr);
}

// In a day-first locale the typed dates are read in that order, and the
// count and the list compare the same two instants.
TEST_F(PuneditSelTest, InADayFirstLocaleTheCountAndTheListAgree) {
    // In a German locale, "14.01.2024" and "16.1.2024" are read day-first. The E9 punch is counted
    // but not listed, and the range bounds match those of the month-first test.
    support::LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    for (const char* time : {"2024-01-14 00:00:00", "2024-01-14 00:00:01", "2024-01-15 23:59:59",
                             "2024-01-16 00:00:00"})
        addPunch({.time = time});
    addPunch({.employee = "E9", .time = "2024-01-15 08:00:00"});  // counted, not listed
    QWidget* window = openSelection();
    ASSERT_NE(window, nullptr);
    support::setText(*window, "txtStart", "14.01.2024");
    support::setText(*window, "txtEnd", "16.1.2024");
    leave(*window, "txtStart");
    leave(*window, "txtEnd");
    support::click(*window, "Command1");
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(supervisor::punchSelection().start, day(2024, 1, 14));
    EXPECT_EQ(supervisor::punchSelection().enddate, day(2024, 1, 16));
    // The listed times put the month first, as shown here, but use the locale's dots as
    // separators.
    EXPECT_EQ(column(*editor(), 6),
              QStringList({"01.14.2024 12:00:01 am", "01.15.2024 11:59:59 pm"}));
}

// The office program's own menu item opens the window, which opens the
// editor inside the main window.
TEST_F(PuneditSelTest, TheEditPunchesItemOfTheMainWindowLeadsToTheEditor) {
    addPunch({.job = "J200"});
    // The fixture host is dropped, so the real main form's menu action opens the window inside
    // that form.
    host.reset();
    supervisor::SupervisorMainForm main(registry);
    main.show();
    QAction* item = main.findChild<QAction*>("menPunchEdit");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    // The selection window is a child of the main form, and the menu item stays enabled while the
    // window is open and after it closes.
    QWidget* window = main.findChild<QWidget*>("PuneditSel");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(item->isEnabled());
    support::click(*window, "Opt2");
    support::choose(*window, "CmbJob", "J200");
    support::click(*window, "Command1");
    settle();
    EXPECT_EQ(main.findChild<QWidget*>("PuneditSel"), nullptr);
    // After OK, the workspace holds just the editor, listing J200's single punch.
    ASSERT_EQ(main.workspace()->subWindowList().size(), 1);
    QWidget* opened = main.workspace()->subWindowList().first()->widget();
    EXPECT_EQ(opened->objectName(), "PunchEdit");
    EXPECT_EQ(column(*opened, 1), QStringList{"J200"});
    EXPECT_TRUE(item->isEnabled());
}
