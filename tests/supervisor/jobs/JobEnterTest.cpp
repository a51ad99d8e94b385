/*
 * Checks the modal job chooser opened as JobEnter. It lists every split of the INFO table as a
 * padded job-and-split line. OK, a double click or the arrow keys in its box set the host's
 * current job and split, while the cancel button or an empty table sets the host's cancel flag
 * instead. Each test seeds four rows through the office fixture and opens the dialog through
 * choose. It acts on the shown window inside the callback, then checks the host's fields once the
 * dialog has closed.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "supervisor/jobs/JobWindows.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

using supervisor::ActionKind;

// Builds one INFO row per job split; seeding the same job number twice gives that job two splits.
support::SeedRow split(const char* job, const char* dup) {
    return {"INSERT INTO INFO (FNUMBER, FDUP) VALUES (?, ?)", {db::Value(job), db::Value(dup)}};
}

class JobEnterTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        // The rows are seeded out of order, so the listing in the first test shows that the
        // chooser sorts by job number and then by split.
        return {split("B200", "a"), split("A100", "a"), split("ABCDEFGHIJ", "aa"),
                split("A100", "b")};
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }

    // Shows the chooser; `act` works on it while it is shown.
    void choose(const std::function<void(QWidget&)>& act) {
        // Sentinel values show whether the dialog wrote the host's job and split; cancelAction
        // starts false, so only a cancel can set it.
        host->currentJob = "unchanged";
        host->currentJobSplit = "unchanged";
        host->cancelAction = false;
        // The expectation is registered before open because the callback has to run while the
        // modal dialog is shown.
        dialogs->expectModal("JobEnter", act);
        host->open("JobEnter", ActionKind::ModalDialog);
    }
    static QListWidget* list(QWidget& w) { return support::find<QListWidget>(w, "Combo1List"); }
    void expectChosen(const QString& job, const QString& split) {
        EXPECT_FALSE(host->cancelAction);
        EXPECT_EQ(host->currentJob, job);
        EXPECT_EQ(host->currentJobSplit, split);
    }
};

}  // namespace

TEST_F(JobEnterTest, ListsEverySplitByJobNumberAndChoosesNothing) {
    choose([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Select the desired Job");
        QListWidget* lines = list(w);
        ASSERT_EQ(lines->count(), 4);
        // Each line pads the job number to twelve characters before the split, so A100 gets eight
        // spaces and the ten-character ABCDEFGHIJ gets two.
        EXPECT_EQ(lines->item(0)->text(), "A100        a");
        EXPECT_EQ(lines->item(1)->text(), "A100        b");
        EXPECT_EQ(lines->item(2)->text(), "ABCDEFGHIJ  aa");
        EXPECT_EQ(lines->item(3)->text(), "B200        a");
        EXPECT_TRUE(lines->selectedItems().isEmpty());
        EXPECT_EQ(support::textOf(w, "Combo1"), "");
        // No control box: it closes through its buttons.
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        // Command2 is the cancel button: it sets cancelAction and leaves the job and split
        // untouched.
        support::click(w, "Command2");
    });
    EXPECT_TRUE(host->cancelAction);
    EXPECT_EQ(host->currentJob, "unchanged");
    EXPECT_EQ(host->currentJobSplit, "unchanged");
}

TEST_F(JobEnterTest, OkSplitsTheBoxsTextAtFixedPlaces) {
    struct Case {
        const char* typedOrChosen;
        bool chosen;
        const char* job;
        const char* split;
    };
    // OK takes the first ten characters as the job and everything from the thirteenth on as the
    // split, keeping trailing spaces. So "A100        b" gives "A100      " and "b", and the typed
    // "LONGERJOBNUMBER" gives "LONGERJOBN" and "BER", skipping "UMB". Shorter text yields only
    // what is there, so "Z9" gives "Z9" and an empty split.
    const Case cases[] = {
        {"A100        b", true, "A100      ", "b"},
        {"ABCDEFGHIJ  aa", true, "ABCDEFGHIJ", "aa"},
        {"", false, "", ""},
        {"Z9", false, "Z9", ""},
        {"LONGERJOBNUMBER", false, "LONGERJOBN", "BER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedOrChosen);
        choose([&c](QWidget& w) {
            if (c.chosen) {
                support::choose(w, "Combo1List", c.typedOrChosen);
                EXPECT_EQ(support::textOf(w, "Combo1"), c.typedOrChosen);
            } else {
                support::typeText(w, "Combo1", c.typedOrChosen);
            }
            support::click(w, "Command1");
        });
        expectChosen(c.job, c.split);
    }
}

TEST_F(JobEnterTest, ADoubleClickActsAsOkOnItsLine) {
    choose([](QWidget& w) {
        QListWidget* lines = list(w);
        // Item 1 is "A100        b", so acting on it yields the padded job and split b.
        const QRect line = lines->visualItemRect(lines->item(1));
        // A real double click: a click, then the second press.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, line.center());
    });
    expectChosen("A100      ", "b");
}

TEST_F(JobEnterTest, UpAndDownInTheBoxMoveThroughTheList) {
    choose([](QWidget& w) {
        auto* box = support::find<QLineEdit>(w, "Combo1");
        // From no selection the first Down lands on item 0, so three Downs reach item 2 and the Up
        // returns to item 1.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_EQ(box->text(), "A100        b");
        support::click(w, "Command1");
    });
    expectChosen("A100      ", "b");
}

TEST_F(JobEnterTest, WithoutJobsItSaysSoAndCancels) {
    execute("DELETE FROM INFO");
    host->cancelAction = false;
    host->currentJob = "unchanged";
    // With no rows the chooser is never shown; the message tells the user why, and the action is
    // cancelled without touching the current job.
    dialogs->expectModal("JobEnter", [](QWidget& w) { EXPECT_FALSE(w.isVisible()); });
    dialogs->expectMessage(
        "No Job Information records exist in the database\r"
        "Select Enter New Job from the Job Information menu to create a job.");
    host->open("JobEnter", ActionKind::ModalDialog);
    EXPECT_TRUE(host->cancelAction);
    EXPECT_EQ(host->currentJob, "unchanged");
}
