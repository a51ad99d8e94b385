/*
 * Tests the child window that moves a job's splits in INFO to a new job number. The fixture seeds
 * two jobs, plus punch, cut and sheet rows for J1. It opens the window with a job number and a
 * split, and jobs() lists every INFO row sorted, marking a NULL split code as "-". The tests cover
 * which splits move under the All and Selected choices and how the typed number is cleaned up.
 * They also cover which numbers are refused and with what words, the captions, the cancel
 * question, a split held by a second process, and the tables that keep the old number.
 */
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/jobs/JobWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// "\r" is the line break inside the message text.
const QString kNumberUsed = "Cannot Change Job Number:\r-The New Job Number already exists";
const QString kFailed =
    "Cannot Change Job Number.\r-Another user may be editing the selected record(s).\r"
    "Please try again later.";

// J1 with splits a and b and its punches, cuts and sheet; J2 with a split
// without a code stored as Null, one stored as empty text and a split c.
class ChangeJobTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J1', 'a'), ('J1', 'b'), ('J2', NULL), "
             "('J2', ''), ('J2', 'c')",
             {}},
            {"INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FCLEARED) VALUES ('E1', 'J1', -1)", {}},
            {"INSERT INTO CUTS (FJOB, FMATERIAL) VALUES ('J1', 'Felt')", {}},
            {"INSERT INTO SPECS (FJOB, FCOMPANY) VALUES ('J1', 'Acme')", {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }
    QWidget* open(const QString& job, const QString& split) {
        // The job is padded to 10 characters, as the caption "Current Split:  J1         b" shows.
        return host->open("ChangeJob", supervisor::ActionKind::ChildWindow,
                          {{"job", job.leftJustified(10)}, {"jobSplit", split}});
    }
    QString jobs() {
        // ifnull keeps a NULL code ("J2:-") apart from an empty one ("J2:").
        return value(
                   "SELECT group_concat(FNUMBER || ':' || ifnull(FDUP, '-'), ' ') FROM "
                   "(SELECT FNUMBER, FDUP FROM INFO ORDER BY FNUMBER, FDUP)")
            .toString();
    }
};

TEST_F(ChangeJobTest, RenumbersAllSplitsTheCurrentSplitOrTheSplitsWithoutCode) {
    struct Case {
        const char* job;
        const char* split;
        bool all;
        const char* typed;
        const char* after;
    };
    // With All, both J1 splits move. Selected with b moves only b. Job J2 with an empty split
    // moves both the NULL-code and the empty-code splits but not c. " j7 " is trimmed and
    // capitalised.
    const Case cases[] = {
        {"J1", "b", true, "J7", "J2:- J2: J2:c J7:a J7:b"},
        {"J1", "b", false, "J7", "J1:a J2:- J2: J2:c J7:b"},
        {"J2", "", false, "J7", "J1:a J1:b J2:c J7:- J7:"},
        {"J2", "c", false, " j7 ", "J1:a J1:b J2:- J2: J7:c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // INFO is reset so each case starts from the same five rows.
        execute("DELETE FROM INFO");
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J1', 'a'), ('J1', 'b'), "
            "('J2', NULL), ('J2', ''), ('J2', 'c')");
        QWidget* w = open(c.job, c.split);
        ASSERT_NE(w, nullptr);
        // All is chosen by default.
        EXPECT_TRUE(support::find<QRadioButton>(*w, "All")->isChecked());
        if (!c.all) support::click(*w, "Selected");
        support::setText(*w, "Text1", c.typed);
        support::click(*w, "Command1");  // no message confirms it
        settle();
        EXPECT_EQ(host->loaded("ChangeJob"), nullptr);
        EXPECT_EQ(jobs(), c.after);
    }
    // Stored as New Job stores it: in capitals, without the blanks around it.
    EXPECT_EQ(count("INFO WHERE FNUMBER GLOB 'J7'"), 1);
}

// The new number is taken by the rule New Job takes its number by: what it
// refuses, Change Job Number refuses with the same words; what it changes,
// the box shows before the number is used.
TEST_F(ChangeJobTest, TheNewNumberIsTakenAsNewJobTakesIt) {
    const QString before = jobs();
    struct Case {
        const char* typed;
        const char* shown;  // the box afterwards
        QString message;
    };
    // The box shows the cleaned-up number even when it is refused: "j7's" becomes "J7'S", and
    // leading blanks and tabs are trimmed.
    const Case cases[] = {
        {"j7's", "J7'S", "The job number cannot contain a  '  in the name."},
        {" '", "'", "The job number cannot contain a  '  in the name."},
        {" J2", "J2", kNumberUsed},
        {"j1\t", "J1", kNumberUsed},
        {" \t ", "", "Please enter New Job Number"},
    };
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        support::setText(*w, "Text1", c.typed);
        dialogs->expectMessage(c.message);
        support::click(*w, "Command1");
        EXPECT_TRUE(dialogs->done());
        EXPECT_EQ(support::textOf(*w, "Text1"), c.shown);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(jobs(), before);
    }
    // With All still chosen, both J1 splits move to 5003 after the blank is trimmed.
    support::setText(*w, "Text1", " 5003");
    support::click(*w, "Command1");
    settle();
    EXPECT_EQ(host->loaded("ChangeJob"), nullptr);
    EXPECT_EQ(jobs(), "5003:a 5003:b J2:- J2: J2:c");
}

TEST_F(ChangeJobTest, TheWindowAndItsCurrentSplitCaption) {
    QWidget* w = open("J1", "b");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Change Job Number");
    EXPECT_FALSE(host->item("ChangeJob")->isEnabled());
    EXPECT_EQ(support::textOf(*w, "Selected"), "Current Split:  J1         b");
    EXPECT_EQ(support::textOf(*w, "All"), "All Splits");
    EXPECT_EQ(support::textOf(*w, "Label1"), "New Number:");

    const int before = ui::beepCount();
    // The box takes 10 characters: the eleventh is dropped with one beep.
    support::typeText(*w, "Text1", "ABCDEFGHIJK");
    EXPECT_EQ(support::textOf(*w, "Text1"), "ABCDEFGHIJ");
    EXPECT_EQ(ui::beepCount(), before + 1);

    support::setText(*w, "Text1", "  ");
    dialogs->expectMessage("Please enter New Job Number");
    support::click(*w, "Command1");
    EXPECT_TRUE(w->isEnabled());

    // Answering No keeps the window open, and No is also the default button.
    dialogs->expectMessage("Cancel the job number change?", ui::Answer::No);
    EXPECT_FALSE(ui::outerFrame(w)->close());
    EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::No);
    dialogs->expectMessage("Cancel the job number change?", ui::Answer::Yes);
    EXPECT_TRUE(ui::outerFrame(w)->close());
    settle();
    EXPECT_TRUE(host->item("ChangeJob")->isEnabled());

    w = open("J1", "b");
    // Command2 closes the window and changes nothing.
    support::click(*w, "Command2");  // no question
    settle();
    EXPECT_EQ(host->loaded("ChangeJob"), nullptr);
    EXPECT_EQ(jobs(), "J1:a J1:b J2:- J2: J2:c");
}

TEST_F(ChangeJobTest, AnExistingNumberInAnyLetterCaseIsRefused) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    const QString before = jobs();
    // The job's own number is refused too, in any case and with blanks around it.
    for (const char* number : {"j2", "J1", "j1 "}) {
        SCOPED_TRACE(number);
        support::setText(*w, "Text1", number);
        dialogs->expectMessage(kNumberUsed);
        support::click(*w, "Command1");
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(jobs(), before);
    }
    ASSERT_NE(host->loaded("ChangeJob"), nullptr);
}

TEST_F(ChangeJobTest, ASplitHeldElsewhereChangesNothing) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The J1 split b is held by rowid. With All chosen it must move too, so nothing changes.
    // Selected with split a moves only a, which is free.
    const qint64 held =
        value("SELECT rowid FROM INFO WHERE FNUMBER = 'J1' AND FDUP = 'b'").toLong();
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(held)), "ok");
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    const QString before = jobs();
    support::setText(*w, "Text1", "J9");
    dialogs->expectMessage(kFailed);
    support::click(*w, "Command1");
    EXPECT_EQ(jobs(), before);
    EXPECT_TRUE(w->isEnabled());
    ASSERT_NE(host->loaded("ChangeJob"), nullptr);

    // The current split alone is free to go.
    support::click(*w, "Selected");
    support::click(*w, "Command1");
    EXPECT_EQ(jobs(), "J1:b J2:- J2: J2:c J9:a");
}

TEST_F(ChangeJobTest, PunchesCutsAndTheSheetKeepTheOldNumber) {
    QWidget* w = open("J1", "a");
    ASSERT_NE(w, nullptr);
    support::setText(*w, "Text1", "J9");
    support::click(*w, "Command1");
    // Only the two INFO rows take the new number.
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J9'"), 2);
    EXPECT_EQ(count("PUNCHES WHERE FJOB = 'J1'"), 1);
    EXPECT_EQ(count("CUTS WHERE FJOB = 'J1'"), 1);
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J1'"), 1);
}

}  // namespace
