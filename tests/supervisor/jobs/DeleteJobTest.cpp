/*
 * Drives the DeleteJob window through the office test fixture against a seeded database. The seed
 * gives four jobs, one of them with three splits and with punch, cut and sheet rows. Helpers read
 * the list's lines, pick rows by the job number in each line's first ten characters, and read back
 * what INFO and the history tables still hold. The tests cover the line format, mouse selection,
 * the caution question and its answers, a deletion that fails because a peer process holds one
 * split, Refresh, and the window closing itself once no jobs remain.
 */
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/ChildWindows.h"
#include "supervisor/jobs/DeleteJob.h"
#include "supervisor/jobs/JobWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Each message is compared whole, carriage returns included, so any change to the window's wording
// or line breaks must be made here too.
const QString kCaution =
    "Caution: DELETED RECORDS CANNOT BE RECOVERED\rAre you sure you wish to continue?";
const QString kFailed =
    "Unable to delete records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to delete at one time.\r"
    "Please try again later or select fewer records.";
const QString kNoJobs =
    "No Job Information records exist in the database\r"
    "Select Enter New Job from the Job Information menu to create a job.";

// J1 with three splits and its punches, cuts and sheet; J2; J0123456789
// (ten characters); j3 without description or item.
class DeleteJobTest : public support::OfficeTest {
protected:
    // Six INFO rows make four jobs, and one deletion must remove all three of J1's splits. The
    // PUNCHES, CUTS and SPECS rows belong to J1 only, so history() can show that they outlive it.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT) VALUES "
             "('J1', 'a', 'IT1', 'Seat covers'), ('J1', 'b', 'IT9', 'Other'), "
             "('J1', 'c', 'IT1', 'Seat covers'), ('J2', 'a', 'IT2', 'Mats'), "
             "('J012345678', 'a', 'IT0123456X', 'Long one'), ('j3', 'a', NULL, NULL)",
             {}},
            {"INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FCLEARED) VALUES ('E1', 'J1', -1)", {}},
            {"INSERT INTO CUTS (FJOB, FMATERIAL) VALUES ('J1', 'Felt')", {}},
            {"INSERT INTO SPECS (FJOB, FCOMPANY) VALUES ('J1', 'Acme')", {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }
    QString windowUnderTest() const override { return "DeleteJob"; }
    // The list is found by its object name, ArchList, and is looked up again on each call.
    static QListWidget* list(QWidget& w) { return support::find<QListWidget>(w, "ArchList"); }
    static QStringList lines(QWidget& w) {
        QStringList texts;
        for (int i = 0; i < list(w)->count(); ++i) texts << list(w)->item(i)->text();
        return texts;
    }
    // Cuts each selected line to its first ten characters, the padded job number, and trims the
    // padding. Results come in list order, not in the order the rows were picked.
    static QStringList chosen(QWidget& w) {
        QStringList texts;
        for (int i = 0; i < list(w)->count(); ++i)
            if (list(w)->item(i)->isSelected())
                texts << list(w)->item(i)->text().left(10).trimmed();
        return texts;
    }
    // Clears the selection first, so no earlier choice carries over. A number that is not in the
    // list selects nothing and is not reported.
    static void choose(QWidget& w, const QStringList& jobs) {
        list(w)->clearSelection();
        for (int i = 0; i < list(w)->count(); ++i)
            if (jobs.contains(list(w)->item(i)->text().left(10).trimmed()))
                list(w)->item(i)->setSelected(true);
    }
    // Gives each split as its number followed by its FDUP letter, space separated, in number then
    // letter order; for example "J012345678a J2a" once J1 and j3 are gone.
    QString jobs() {
        return value(
                   "SELECT group_concat(FNUMBER || FDUP, ' ') FROM (SELECT FNUMBER, FDUP FROM "
                   "INFO ORDER BY FNUMBER, FDUP)")
            .toString();
    }
    // Joins three counts of J1's rows: punches, then cuts, then sheets. With the seed each count
    // is 1, so "111" means nothing outside INFO was touched.
    QString history() {
        return value(
                   "SELECT (SELECT count(*) FROM PUNCHES WHERE FJOB = 'J1') || "
                   "(SELECT count(*) FROM CUTS WHERE FJOB = 'J1') || "
                   "(SELECT count(*) FROM SPECS WHERE FJOB = 'J1')")
            .toString();
    }
};

// Number and item are each padded to ten characters and followed by " | ". A ten-character value
// fills its field exactly, and j3's missing item and description come out as ten spaces and
// nothing.
TEST_F(DeleteJobTest, ListLines) {
    struct Case {
        const char* number;
        const char* item;
        const char* description;
        const char* line;
    };
    const Case cases[] = {
        {"J012345678", "IT0123456X", "Long one", "J012345678 | IT0123456X | Long one"},
        {"J1", "IT1", "Seat covers", "J1         | IT1        | Seat covers"},
        {"j3", "", "", "j3         |            | "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(supervisor::DeleteJob::jobLine(c.number, c.item, c.description), c.line)
            << c.number;
}

TEST_F(DeleteJobTest, ListsEachJobOnceInAFixedPitchMultipleChoiceList) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "Delete Job(s)");
    // The menu item that opens the window stays disabled while the window is open.
    EXPECT_FALSE(host->item("DeleteJob")->isEnabled());
    QWidget* frame = ui::outerFrame(&w);
    // Equal minimum and maximum sizes mean the frame cannot be resized.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    // The first split's description and item, in the engine's order.
    EXPECT_EQ(
        lines(w),
        QStringList({"J012345678 | IT0123456X | Long one", "J1         | IT1        | Seat covers",
                     "J2         | IT2        | Mats", "j3         |            | "}));
    EXPECT_EQ(list(w)->font().family(), "Courier");
    EXPECT_DOUBLE_EQ(list(w)->font().pointSizeF(), 9.75);
    EXPECT_EQ(list(w)->toolTip(), "Ctrl + Click to select multiple jobs");
    EXPECT_EQ(support::textOf(w, "CmdArch"), "Delete");
    EXPECT_EQ(support::textOf(w, "cmdRefresh"), "Refresh");
    EXPECT_TRUE(chosen(w).isEmpty());
    EXPECT_TRUE(list(w)->hasFocus() || QApplication::focusWidget() == nullptr);

    // Click, Shift+click for a range, Ctrl+click to add or take away one.
    auto click = [&](int row, Qt::KeyboardModifiers keys = {}) {
        // Clicks the centre of the row's rectangle in the viewport, where the list takes its mouse
        // events, with the given modifier keys held.
        const QRect rect = list(w)->visualItemRect(list(w)->item(row));
        QTest::mouseClick(list(w)->viewport(), Qt::LeftButton, keys, rect.center());
    };
    click(0);
    EXPECT_EQ(chosen(w), QStringList({"J012345678"}));
    // Shift extends the selection from the last clicked row, row 0, through row 2.
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(chosen(w), QStringList({"J012345678", "J1", "J2"}));
    // Ctrl toggles single rows: J1 drops out and j3 joins.
    click(1, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(chosen(w), QStringList({"J012345678", "J2", "j3"}));
    // A plain click replaces the whole selection.
    click(1);
    EXPECT_EQ(chosen(w), QStringList({"J1"}));
}

TEST_F(DeleteJobTest, DeletesEveryChosenJobWithAllItsSplitsAndNothingElse) {
    QWidget& w = open();
    choose(w, {"J1", "j3"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    // The last dialog shown is the caution: a stop box with Yes and No, where No is the default.
    const ui::ShownDialog& asked = dialogs->shown().back();
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.icon, ui::Icon::Stop);
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    // J1 goes with all three splits and j3 with its one split, while J1's punch, cut and sheet
    // rows stay.
    EXPECT_EQ(jobs(), "J012345678a J2a");
    EXPECT_EQ(history(), "111");  // punches, cuts and sheet stay
    EXPECT_EQ(lines(w), QStringList({"J012345678 | IT0123456X | Long one",
                                     "J2         | IT2        | Mats"}));
    EXPECT_TRUE(w.isEnabled());
}

// After No the selection stays for another try. With nothing selected the caution is still asked,
// and Yes deletes nothing and leaves all four lines.
TEST_F(DeleteJobTest, NoAndAnEmptyChoiceDeleteNothing) {
    QWidget& w = open();
    const QString before = jobs();
    choose(w, {"J2"});
    dialogs->expectMessage(kCaution, ui::Answer::No);
    support::click(w, "CmdArch");
    EXPECT_EQ(jobs(), before);
    EXPECT_EQ(chosen(w), QStringList({"J2"}));
    EXPECT_TRUE(w.isEnabled());

    list(w)->clearSelection();
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    EXPECT_EQ(jobs(), before);
    EXPECT_EQ(lines(w).size(), 4);
}

TEST_F(DeleteJobTest, ASplitHeldElsewhereFailsTheWholeDeletion) {
    // The peer opens an edit on J1's split c by its rowid, which holds that row while the window
    // tries to delete J2 and J1 together.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 held =
        value("SELECT rowid FROM INFO WHERE FNUMBER = 'J1' AND FDUP = 'c'").toLong();
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(held)), "ok");
    QWidget& w = open();
    const QString before = jobs();
    choose(w, {"J2", "J1"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kFailed);
    support::click(w, "CmdArch");
    EXPECT_EQ(jobs(), before);  // not even J2, listed first
    EXPECT_EQ(lines(w).size(), 4);
    // Chosen comes back in list order, so J1 precedes J2 even though they were named the other way
    // round.
    EXPECT_EQ(chosen(w), QStringList({"J1", "J2"}));
    EXPECT_TRUE(w.isEnabled());

    // Once the peer cancels, the same selection and the same click delete both jobs.
    ASSERT_EQ(peer.send("cancel"), "ok");
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    EXPECT_EQ(jobs(), "J012345678a j3a");
}

TEST_F(DeleteJobTest, RefreshShowsOtherProgramsChanges) {
    QWidget& w = open();
    // The rows are changed behind the window through the fixture's own connection. Only Refresh
    // brings them in: J5 comes last, after j3, in the same order as the first listing, with its
    // missing item padded.
    execute("INSERT INTO INFO (FNUMBER, FDUP, FDESCRIPT) VALUES ('J5', 'a', 'New')");
    execute("DELETE FROM INFO WHERE FNUMBER = 'J2'");
    support::click(w, "cmdRefresh");
    EXPECT_EQ(
        lines(w),
        QStringList({"J012345678 | IT0123456X | Long one", "J1         | IT1        | Seat covers",
                     "j3         |            | ", "J5         |            | New"}));
}

TEST_F(DeleteJobTest, AnEmptiedListReportsAtTheNextActivation) {
    QWidget& w = open();
    list(w)->selectAll();
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    // Deleting every job leaves the window open with an empty list.
    EXPECT_EQ(count("INFO"), 0);
    EXPECT_TRUE(lines(w).isEmpty());
    ASSERT_NE(host->loaded("DeleteJob"), nullptr);  // stays until it is next activated

    QMdiArea* area = host->workspace();
    auto* frame = qobject_cast<QMdiSubWindow*>(ui::outerFrame(&w));
    // Another sub-window is activated first, so that returning to the frame is a real change of
    // the active window, which triggers the no-jobs message and the close.
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    dialogs->expectMessage(kNoJobs);
    area->setActiveSubWindow(frame);
    // Lets the deferred close finish before the test checks that the window is unloaded and its
    // menu item is enabled again.
    settle();
    EXPECT_EQ(host->loaded("DeleteJob"), nullptr);
    EXPECT_TRUE(host->item("DeleteJob")->isEnabled());
}

TEST_F(DeleteJobTest, WithoutJobsItSaysSoAndCloses) {
    // With INFO empty the window refuses to open: after the message the host returns null, and the
    // menu item is enabled again.
    execute("DELETE FROM INFO");
    dialogs->expectMessage(kNoJobs);
    EXPECT_EQ(host->open("DeleteJob"), nullptr);
    settle();
    EXPECT_TRUE(host->item("DeleteJob")->isEnabled());
}

TEST_F(DeleteJobTest, CancelClosesWithoutAQuestion) {
    QWidget& w = open();
    // Cancel closes the window at once, with no dialog expected.
    support::click(w, "cmdCancel");
    settle();
    EXPECT_EQ(host->loaded("DeleteJob"), nullptr);
}

}  // namespace
