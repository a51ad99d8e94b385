/*
 * Exercises the job information editor, window "infoEdit", through the JobEditorTest fixture
 * against seeded INFO and INVID rows. The tests cover browsing jobs and splits, sorting and
 * grouping by priority, reacting to rows another process deleted, renumbered or changed, the locks
 * an edit takes, saving split and job fields, the close question and close date, box checks and
 * key filters, the save question, unwritable files, and closing while a message is up. A
 * PeerProcess on the same database file holds and tests row locks and runs statements as another
 * program. Helpers read single fields, display texts and a snapshot of every value to prove that a
 * refused save wrote nothing. Several tests run their cases in order on one window, so each case
 * starts from the state the previous one left.
 */
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Twips.h"
#include "supervisor/jobs/JobWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/FileContents.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/UnprivilegedFiles.h"
#include "tests/support/office/JobEditorTest.h"

namespace {

// Messages are matched by their whole text, double spaces and carriage returns included.
const QString kCloseSplit = "No items remain to be made.  Do you wish to close this split?";
const QString kNoJobs =
    "No Job Information records exist in the database\r"
    "Select Enter New Job from the Job Information menu to create a job.";
const QString kDeleted = "This record was deleted by another user.";
const QString kAllDeleted =
    "All records have been deleted! Select Enter New Job from the Job Information menu to "
    "create a new record.";

// Jobs J050 (item IT3, without bill of materials, mostly empty), J100 (item
// IT1, three splits of priorities 1, 2 and 1; b closed), J200 (item IT2, no
// priority) and J300 (item IT0, priority 1). IT1's lowest FINDEX is a step
// placeholder holding an older price; its values row is FINDEX 2.
class InfoEditTest : public support::JobEditorTest {
protected:
    // The tests read the INVID rows as FINDEX 1 to 4 in insert order: 1 is IT1's step row, 2 and 3
    // are IT1's material rows, and 4 is IT2's row. IT0 and IT3 have no INVID row. J100's three
    // splits share the job fields but differ in quantities, priority, cut and closed state, which
    // the figure and grouping checks rely on.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FMONEY, FMINPER, FPri) VALUES "
             "('IT1', NULL, 'Sew', 1, 1, 1), ('IT1', 'Felt', '_', 12.5, 45, 3), "
             "('IT1', 'Denim', '_', 12.5, 45, 3), ('IT2', 'Wool', '_', 8, 30, 2)",
             {}},
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FPRI, FDATE, FBEGIN) VALUES "
             "('J050', 'a', 'IT3', 3, '2026-02-01 00:00:00', '2026-01-05 08:30:00')",
             {}},
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FGROUP, "
             "FQTY, FREM, FPERSONS, FDATE, FBEGIN, FFINISH, FCUT, FCLOSDATE) VALUES "
             "('J100', 'a', 'IT1', 'Seat covers', 12.5, 45, 1, 4, 100, 40, 2, "
             "'2026-03-02 00:00:00', '2026-01-12 00:00:00', 0, -1, NULL), "
             "('J100', 'b', 'IT1', 'Seat covers', 12.5, 45, 2, 4, 50, 10, 1, "
             "'2026-03-02 00:00:00', '2026-01-12 00:00:00', -1, 0, '2026-01-20 16:45:10'), "
             "('J100', 'c', 'IT1', 'Seat covers', 12.5, 45, 1, 4, 30, 30, 0, "
             "'2026-03-09 00:00:00', NULL, 0, 0, NULL), "
             "('J200', 'a', 'IT2', 'Cushions', 8, 30, NULL, 1, 20, 20, 1, "
             "'2026-04-01 00:00:00', NULL, 0, 0, NULL), "
             "('J300', 'a', 'IT0', 'Mats', 2, 10, 1, 1, 5, 5, 1, "
             "'2026-04-02 00:00:00', NULL, 0, 0, NULL)",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }
    // These names tell the fixture which window to open, which table holds the jobs, and which
    // check box groups the list.
    QString windowUnderTest() const override { return "infoEdit"; }
    QString jobTable() const override { return "INFO"; }
    QString groupingBox() const override { return "ChkPri"; }
    // The column name is spliced into the SQL text, so only column names written in this file go
    // there; job and split are bound as parameters.
    db::Value field(const char* job, const char* split, const char* column) {
        return value(QString("SELECT %1 FROM INFO WHERE FNUMBER = ? AND FDUP = ?").arg(column),
                     {db::Value(job), db::Value(split)});
    }
    // A field as the file holds it ("" when empty).
    QString text(const char* job, const char* split, const char* column) {
        // Concatenating with '' turns a number or date into text and leaves NULL as NULL, which
        // ifnull turns into "". So a missing close date reads "" and a present one reads exactly
        // as stored.
        return value(QString("SELECT ifnull(%1 || '', '') FROM INFO WHERE FNUMBER = ? AND FDUP = ?")
                         .arg(column),
                     {db::Value(job), db::Value(split)})
            .toString();
    }
    // Split rows are identified by rowid for the peer's lock commands.
    qint64 rowid(const char* job, const char* split) override {
        return field(job, split, "rowid").toLong();
    }
    QString itemValues(int findex) {
        // Joins the price, minutes and priority of one INVID row chosen by FINDEX with spaces, for
        // example "13.25 50.0 5". FMINPER prints with a decimal point, and FMONEY prints as it was
        // stored.
        return value("SELECT FMONEY || ' ' || FMINPER || ' ' || FPri FROM INVID WHERE FINDEX = ?",
                     {db::Value::fromLong(findex)})
            .toString();
    }
    // Every value of the job's rows and of the item's rows, to see that
    // nothing changed.
    QString snapshot() {
        // quote() keeps NULL, text and numbers apart, so a value changed from NULL to '', or from
        // 40 to '40', changes the snapshot. INVID rows are included because a save also writes the
        // item's values row.
        return value(
                   "SELECT group_concat(r, '|') FROM (SELECT quote(FNUMBER) || quote(FDUP) || "
                   "quote(FINVNO) || quote(FDESCRIPT) || quote(FMONEY) || quote(FMINPER) || "
                   "quote(FPRI) || quote(FGROUP) || quote(FQTY) || quote(FREM) || "
                   "quote(FPERSONS) || quote(FDATE) || quote(FBEGIN) || quote(FFINISH) || "
                   "quote(FCUT) || quote(FCLOSDATE) AS r FROM INFO UNION ALL SELECT "
                   "quote(FINDEX) || quote(FMONEY) || quote(FMINPER) || quote(FPri) FROM INVID)")
            .toString();
    }
};

TEST_F(InfoEditTest, OpensOnTheFirstJobWithItsValuesAndFigures) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "Job Information Database");
    QWidget* frame = ui::outerFrame(&w);
    // The frame's size is fixed.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());  // a fixed border
    // The menu item stays disabled while the window is open.
    EXPECT_FALSE(host->item("infoEdit")->isEnabled());
    EXPECT_EQ(support::entries(w, "List"), QStringList({"J050", "J100", "J200", "J300"}));
    EXPECT_EQ(support::textOf(w, "cmdSort"), "Sort by Inventory ID");
    EXPECT_EQ(support::textOf(w, "CmdCancelExit"), "Close");
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    auto* items = support::find<QComboBox>(w, "cmbInvNo");
    // The item box lists the distinct INVID ids, so IT0 and IT3 are absent even though jobs use
    // them.
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->itemText(0), "IT1");
    EXPECT_EQ(items->itemText(1), "IT2");

    // Empty fields of J050 show their defaults; a date with a time shows both.
    EXPECT_EQ(support::chosen(w, "List"), "J050");
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a"}));
    // J050 stores no price, minutes, group, quantities or persons, so those boxes show 0. With no
    // one assigned, the per-person hours and days show "----".
    const std::pair<const char*, const char*> shown[] = {
        {"cmbInvNo", "IT3"},       {"txtMoney", "0"},
        {"txtMinPer", "0"},        {"txtDescript", ""},
        {"txtPri", "3"},           {"txtGroup", "0"},
        {"txtDate", "02/01/2026"}, {"txtBDate", "01/05/2026 08:30:00 AM"},
        {"txtQty", "0"},           {"txtRem", "0"},
        {"txtPerson", "0"},        {"lblHrsRem", "0.00"},
        {"lblHrsP", "----"},       {"lblDaysRem", "0"},
        {"lblDaysP", "----"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(support::textOf(w, name), text) << name;
    EXPECT_TRUE(support::find<QLabel>(w, "LblCl")->isHidden());

    // J100 a: 40 items of 45 minutes by 2 people; the job of 180 with 80 left.
    support::choose(w, "List", "J100");
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(support::chosen(w, "DupList"), "a");
    // Hours remaining are 40 items × 45 minutes = 30.00, which is 15.00 for each of two people.
    // The job totals add all three splits: quantity 100 + 50 + 30 = 180, remaining 40 + 10 + 30 =
    // 80, and hours 80 × 45 minutes = 60.00.
    const std::pair<const char*, const char*> figures[] = {
        {"txtMoney", "12.5"},    {"txtMinPer", "45"},  {"txtDescript", "Seat covers"},
        {"lblHrsRem", "30.00"},  {"lblHrsP", "15.00"}, {"lblDaysRem", "4"},
        {"lblDaysP", "2"},       {"lblTqty", "180"},   {"lblTRem", "80"},
        {"lblTHrsRem", "60.00"}, {"lblTDaysRem", "8"},
    };
    for (const auto& [name, text] : figures) EXPECT_EQ(support::textOf(w, name), text) << name;
    // chkcut reflects split a's FCUT of -1, and chkcutall stays clear. Only showing a split starts
    // no edit.
    EXPECT_TRUE(ticked(w, "chkcut"));
    EXPECT_FALSE(ticked(w, "chkcutall"));
    EXPECT_FALSE(editing(w));

    support::choose(w, "DupList", "b");
    // b's FFINISH of -1 ticks ChkFinish and shows LblCl, with the stored close time in 12-hour
    // form.
    EXPECT_TRUE(ticked(w, "ChkFinish"));
    EXPECT_FALSE(support::find<QLabel>(w, "LblCl")->isHidden());
    EXPECT_EQ(support::textOf(w, "lblOse"), "01/20/2026 04:45:10 PM");
    EXPECT_FALSE(editing(w));

    // Close ends the window, and after settle the menu item is enabled again.
    support::click(w, "CmdCancelExit");
    settle();
    EXPECT_TRUE(host->item("infoEdit")->isEnabled());
}

TEST_F(InfoEditTest, SortsByEitherKeyAndGroupsByPriority) {
    QWidget& w = open();
    struct Step {
        const char* press;  // "cmdSort" or "ChkPri"
        QStringList jobs;
        std::vector<int> priorities;  // item data; empty without grouping
        const char* caption;
    };
    // The list starts in job-number order, and sorting by item gives J300, J100, J200, J050 for
    // IT0 to IT3. Grouping makes one entry per job and priority. Entries are ordered by priority,
    // with J200's missing one first and carried as 999, then by the current key, so within
    // priority 1 J300 precedes J100 under the item sort. Switching to job number regroups J100
    // ahead of J300.
    const Step steps[] = {
        {"cmdSort", {"J300", "J100", "J200", "J050"}, {}, "Sort by Job Number"},
        // Grouping keeps the order; J100 has two priorities, J200 none (999).
        {"ChkPri",
         {"J200", "J300", "J100", "J100", "J050"},
         {999, 1, 1, 2, 3},
         "Sort by Job Number"},
        {"cmdSort",
         {"J200", "J100", "J300", "J100", "J050"},
         {999, 1, 1, 2, 3},
         "Sort by Inventory ID"},
        {"ChkPri", {"J050", "J100", "J200", "J300"}, {}, "Sort by Inventory ID"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        support::click(w, step.press);
        EXPECT_EQ(support::entries(w, "List"), step.jobs);
        // The button's caption names the other key, the one a press would switch to.
        EXPECT_EQ(support::textOf(w, "cmdSort"), step.caption);
        std::vector<int> priorities;
        for (int i = 0; i < list(w, "List")->count(); ++i) {
            const QVariant data = list(w, "List")->item(i)->data(Qt::UserRole);
            // Only grouped entries carry a priority in Qt::UserRole, so without grouping the
            // collected list stays empty.
            if (data.isValid()) priorities.push_back(data.toInt());
        }
        EXPECT_EQ(priorities, step.priorities);
        // Each rebuild returns to the first entry and its first split.
        EXPECT_EQ(list(w, "List")->currentRow(), 0);  // the first job shown
        EXPECT_EQ(support::chosen(w, "DupList"), "a");
    }
}

TEST_F(InfoEditTest, AGroupedEntryListsItsPrioritysSplitsWhileTheFiguresCoverTheJob) {
    QWidget& w = open();
    support::click(w, "ChkPri");
    // J200, without a priority, first.
    EXPECT_EQ(support::chosen(w, "List"), "J200");
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a"}));

    // Row 3 is J100's priority-2 entry, which lists only split b, yet the job totals still count
    // all three splits.
    list(w, "List")->setCurrentRow(3);  // J100, priority 2
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"b"}));
    EXPECT_EQ(support::textOf(w, "lblTqty"), "180");
    EXPECT_EQ(support::textOf(w, "lblTRem"), "80");
    // Row 1 is J100's priority-1 entry, with splits a and c; the totals stay the same.
    list(w, "List")->setCurrentRow(1);  // J100, priority 1
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a", "c"}));
    EXPECT_EQ(support::textOf(w, "lblTqty"), "180");
}

TEST_F(InfoEditTest, WithoutJobsItSaysSoAndCloses) {
    execute("DELETE FROM INFO");
    dialogs->expectMessage(kNoJobs);
    EXPECT_EQ(host->open("infoEdit"), nullptr);
    settle();
    EXPECT_TRUE(host->item("infoEdit")->isEnabled());

    // Every job removed while it is open: the next rebuild of the list.
    execute("INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J1', 'a')");
    // One row is enough to open the window, and the next statement removes it behind the window.
    QPointer<QWidget> w = host->open("infoEdit");
    ASSERT_TRUE(w);
    execute("DELETE FROM INFO");
    dialogs->expectMessage(kAllDeleted);
    // A rebuild of the list finds INFO empty, shows kAllDeleted and closes the window. The
    // QPointer going null shows the window was destroyed.
    support::click(*w, "cmdSort");
    settle();
    EXPECT_FALSE(w);
    EXPECT_TRUE(host->item("infoEdit")->isEnabled());
}

// A split or job chosen in a list that was removed since the list was read:
// it says so and shows what stood next to it.
TEST_F(InfoEditTest, AJobOrSplitRemovedMeanwhileShowsWhatIsLeft) {
    QWidget& w = openOn("J100", "a");
    // Split b vanishes behind the list. Choosing it shows the message, drops b from the split list
    // and moves on to the next split, c, with its remaining of 30.
    execute("DELETE FROM INFO WHERE FNUMBER = 'J100' AND FDUP = 'b'");
    dialogs->expectMessage(kDeleted);
    support::choose(w, "DupList", "b");
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"a", "c"}));
    EXPECT_EQ(support::chosen(w, "DupList"), "c");
    EXPECT_EQ(support::textOf(w, "txtRem"), "30");

    // J300 is the last job, so with nothing after it the window falls back to the job before it,
    // J200, and that job's item, IT2.
    execute("DELETE FROM INFO WHERE FNUMBER = 'J300'");
    dialogs->expectMessage(kDeleted);
    support::choose(w, "List", "J300");
    EXPECT_EQ(support::entries(w, "List"), QStringList({"J050", "J100", "J200"}));
    EXPECT_EQ(support::chosen(w, "List"), "J200");
    EXPECT_EQ(support::textOf(w, "cmbInvNo"), "IT2");
}

// Another program deletes or renumbers the job (or the split) shown: the
// clerk's next key says what happened, begins no edit and holds nothing, and
// the window stays on the row that took its place, or on the job under its
// new number; the next key there begins the edit.
TEST_F(InfoEditTest, AShownJobDeletedOrRenumberedElsewhereIsSaidAndFollowed) {
    struct Case {
        const char* what;
        bool grouped;
        QString shownJob;
        const char* shownSplit;
        QString change;  // the other program's statement
        QString message;
        QStringList jobs;  // the job list afterwards
        QString job;       // the job entry then shown
        const char* split;
        const char* remaining;  // its "Remaining"
    };
    // The cases share one window and one database, each starting where the previous one stopped.
    // J200 becomes J250, J100 becomes J400, and so on, so reordering the cases changes the rows
    // they meet. A deleted split is followed by the next one. A deleted job is followed by the
    // next job, or by the previous one when it was last (J400 to J300). A row replaced under the
    // same rowid counts as deleted, while a renumbering counts as the same split even when its
    // quantities and finish changed too.
    const Case cases[] = {
        {"the job renumbered",
         false,
         "J200",
         "a",
         "UPDATE INFO SET FNUMBER = 'J250' WHERE FNUMBER = 'J200'",
         "This job was renumbered to J250 by another user.",
         {"J050", "J100", "J250", "J300"},
         "J250",
         "a",
         "20"},
        {"the job renumbered to a later place",
         false,
         "J100",
         "b",
         "UPDATE INFO SET FNUMBER = 'J400' WHERE FNUMBER = 'J100'",
         "This job was renumbered to J400 by another user.",
         {"J050", "J250", "J300", "J400"},
         "J400",
         "b",
         "10"},
        {"the shown split deleted",
         false,
         "J400",
         "b",
         "DELETE FROM INFO WHERE FNUMBER = 'J400' AND FDUP = 'b'",
         kDeleted,
         {"J050", "J250", "J300", "J400"},
         "J400",
         "c",
         "30"},
        {"the job deleted",
         false,
         "J250",
         "a",
         "DELETE FROM INFO WHERE FNUMBER = 'J250'",
         kDeleted,
         {"J050", "J300", "J400"},
         "J300",
         "a",
         "5"},
        {"the last job deleted",
         false,
         "J400",
         "a",
         "DELETE FROM INFO WHERE FNUMBER = 'J400'",
         kDeleted,
         {"J050", "J300"},
         "J300",
         "a",
         "5"},
        // Grouped by priority, the split given another priority leaves its
        // entry: it is followed to the entry of its new priority.
        {"the split's priority changed",
         true,
         "J300",
         "a",
         "UPDATE INFO SET FPRI = 3 WHERE FNUMBER = 'J300'",
         kChangedElsewhere,
         {"J050", "J300"},
         "J300",
         "a",
         "5"},
        // The newest split deleted and its rowid taken by a new job's row: a
        // deletion, not a renumbering.
        {"the shown split's rowid taken by a new job",
         false,
         "J300",
         "a",
         "INSERT OR REPLACE INTO INFO (rowid, FNUMBER, FDUP, FINVNO, FQTY, FREM, FDATE) "
         "SELECT rowid, 'J500', 'a', 'IT2', 9, 9, '2026-05-01 00:00:00' FROM INFO "
         "WHERE FNUMBER = 'J300'",
         kDeleted,
         {"J050", "J500"},
         "J500",
         "a",
         "9"},
        // The job deleted and entered again the same day under another
        // number, of the same item and requested date, took the place: a
        // deletion all the same.
        {"the shown job entered again the same day",
         false,
         "J500",
         "a",
         "INSERT OR REPLACE INTO INFO (rowid, FNUMBER, FDUP, FINVNO, FQTY, FREM, FDATE, FBEGIN) "
         "SELECT rowid, 'J600', 'a', FINVNO, 7, 7, FDATE, FBEGIN FROM INFO "
         "WHERE FNUMBER = 'J500'",
         kDeleted,
         {"J050", "J600"},
         "J600",
         "a",
         "7"},
        // Renumbered, its items remaining drawn down and closed meanwhile:
        // still the same split.
        {"the job renumbered after a packaging draw-down",
         false,
         "J600",
         "a",
         "UPDATE INFO SET FNUMBER = 'J700', FREM = 0, FFINISH = -1 WHERE FNUMBER = 'J600'",
         "This job was renumbered to J700 by another user.",
         {"J050", "J700"},
         "J700",
         "a",
         "0"},
    };
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ticks or clears grouping to match the case, because the priority case leaves it ticked.
        if (ticked(w, "ChkPri") != c.grouped) support::click(w, "ChkPri");
        support::choose(w, "List", c.shownJob);
        support::choose(w, "DupList", c.shownSplit);
        // The peer replies "ok" followed by the count of rows changed, so only the first two
        // characters are compared.
        ASSERT_EQ(peer.send("exec " + c.change).left(2), "ok");

        dialogs->expectMessage(c.message);
        // The first key is refused. The window reports the change, moves to the split that took
        // its place or to the job's new number, and keeps the stored value in the box.
        support::typeOver(w, "txtPerson", "7");
        EXPECT_FALSE(editing(w));
        EXPECT_EQ(support::entries(w, "List"), c.jobs);
        EXPECT_EQ(support::chosen(w, "List"), c.job);
        EXPECT_EQ(support::chosen(w, "DupList"), c.split);
        EXPECT_EQ(support::textOf(w, "txtRem"), c.remaining);
        EXPECT_NE(support::textOf(w, "txtPerson"), "7");

        // The same key again starts an edit, and the peer can no longer edit that split, so the
        // edit holds it. Cancelling releases the split before the next case.
        support::typeOver(w, "txtPerson", "7");
        EXPECT_TRUE(editing(w));
        EXPECT_FALSE(peerCanEdit(peer, c.job.toUtf8().constData(), c.split));
        support::click(w, "CmdCancelExit");
    }
}

// --- Locks, held by another process ---------------------------------------------

TEST_F(InfoEditTest, ASplitHeldElsewhereRefusesTheEditAndTakesBackTheKey) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer holds J100's split b while a is shown. Starting an edit of a needs b as well, so
    // the key is refused and txtRem keeps its stored 40.
    ASSERT_TRUE(peerHolds(peer, "J100", "b"));
    QWidget& w = openOn("J100", "a");
    dialogs->expectMessage(kLocked);
    support::typeOver(w, "txtRem", "5");
    EXPECT_EQ(support::textOf(w, "txtRem"), "40");
    EXPECT_FALSE(editing(w));
    // Sort stays available because no edit began.
    EXPECT_TRUE(support::find<QPushButton>(w, "cmdSort")->isEnabled());

    // No lock left behind on the other splits.
    ASSERT_EQ(peer.send("cancel"), "ok");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
    EXPECT_TRUE(peerCanEdit(peer, "J100", "c"));
    // Once free, the same key begins the edit.
    support::typeOver(w, "txtRem", "5");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtRem"), "5");
}

// Another office program saved the shown split meanwhile: the first key
// shows what it stored and says so, holding nothing; the edit then starts
// from the stored values, and the save keeps the other program's change.
TEST_F(InfoEditTest, AChangeSavedElsewhereSinceTheSplitWasShownIsShownFirst) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J100", "a");
    // Another program changes a's description and remaining; "ok 1" means one row changed.
    ASSERT_EQ(peer.send("exec UPDATE INFO SET FDESCRIPT = 'Bench seats', FREM = 35 "
                        "WHERE FNUMBER = 'J100' AND FDUP = 'a'"),
              "ok 1");
    dialogs->expectMessage(kChangedElsewhere);
    // The first key only refreshes the split. Persons go back to the stored 2, and the job
    // remaining becomes 35 + 10 + 30 = 75.
    support::typeOver(w, "txtPerson", "3");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Bench seats");
    EXPECT_EQ(support::textOf(w, "txtRem"), "35");
    EXPECT_EQ(support::textOf(w, "txtPerson"), "2");
    EXPECT_EQ(support::textOf(w, "lblTRem"), "75");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));

    support::typeOver(w, "txtPerson", "3");
    ASSERT_TRUE(editing(w));
    // The save keeps the other program's 35 and spreads the new description, a job field, to split
    // c as well.
    support::click(w, "cmdUpdate");
    EXPECT_EQ(field("J100", "a", "FPERSONS").toLong(), 3);
    EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 35.0);
    EXPECT_EQ(field("J100", "c", "FDESCRIPT").toString(), "Bench seats");
    // Its own save is no change made elsewhere.
    support::typeOver(w, "txtPerson", "4");
    EXPECT_TRUE(editing(w));
    support::click(w, "CmdCancelExit");
}

TEST_F(InfoEditTest, AnOpenEditHoldsTheShownSplitOnly) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J100", "c");
    // The edit of split c holds that split alone. Sorting and grouping are off while it lasts, and
    // Update is on.
    support::typeOver(w, "txtRem", "2");
    ASSERT_TRUE(editing(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdSort")->isEnabled());
    EXPECT_FALSE(support::find<QCheckBox>(w, "ChkPri")->isEnabled());
    EXPECT_TRUE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_FALSE(peerCanEdit(peer, "J100", "c"));
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
    EXPECT_TRUE(peerCanEdit(peer, "J100", "b"));

    // Cancelling an edit leaves the window open, restores the stored 30 and releases c.
    support::click(w, "CmdCancelExit");  // no question: back to the stored values
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtRem"), "30");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "c"));
}

TEST_F(InfoEditTest, ASaveMeetingAHeldSplitFailsWholeAndKeepsTheEdit) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J100", "a");
    support::setText(w, "txtMoney", "99");
    support::setText(w, "txtRem", "39");
    ASSERT_TRUE(editing(w));
    // Taken after the edit began, so the snapshot holds the stored values that the failed save
    // must leave in place.
    const QString before = snapshot();
    // Holding b makes the save fail, because the job's price is written to every split.
    ASSERT_TRUE(peerHolds(peer, "J100", "b"));

    dialogs->expectMessage(kSaveFailed);
    // The whole save is undone: no split and no item row changes, the typed values stay in the
    // boxes, and the edit holds a again.
    support::click(w, "cmdUpdate");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtMoney"), "99");
    EXPECT_EQ(support::textOf(w, "txtRem"), "39");
    // The shown split is held again.
    ASSERT_EQ(peer.send("cancel"), "ok");
    EXPECT_FALSE(peerCanEdit(peer, "J100", "a"));

    // Once the other split is free, the same edit saves.
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    // The price reaches split b, while the remaining stays a's own.
    EXPECT_EQ(field("J100", "b", "FMONEY").toDouble(), 99.0);
    EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 39.0);
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
}

TEST_F(InfoEditTest, ASplitTakenWhileTheSaveFailedEndsTheEditWithoutALock) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J100", "a");
    support::setText(w, "txtRem", "39");
    ASSERT_TRUE(peerHolds(peer, "J100", "b"));
    // Between the rollback and the new Edit, another program takes the split.
    db::Workspace other("Other");
    db::Database otherDb = other.openDatabase(database->path());
    db::Recordset taken;
    // The probe runs when the window reaches the point it names infoedit.reedit and takes split a
    // for editing there. The window's re-edit after the failed save then meets a held row.
    setWriteProbe([&](const char* point) {
        if (QString(point) != "infoedit.reedit") return;
        taken = otherDb.openRecordset("SELECT * FROM INFO WHERE FNUMBER = 'J100' AND FDUP = 'a'");
        taken.edit();
    });
    // Two messages come in order: the failed save, then the lock. The edit ends, and the box
    // returns to the stored 40.
    dialogs->expectMessage(kSaveFailed).expectMessage(kLocked);
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtRem"), "40");
    // Both holders let go, the workspace first and then the peer, after which a is free to edit
    // again.
    taken.cancelUpdate();
    ASSERT_EQ(peer.send("cancel"), "ok");
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
    taken.close();
    otherDb.close();
    other.close();
}

TEST_F(InfoEditTest, ASaveKilledInsideItsTransactionLeavesNothingWritten) {
    for (const char* point : {"infoedit.split", "infoedit.job"}) {
        SCOPED_TRACE(point);
        const QString before = snapshot();
        QProcess peer;
        // The peer process is asked to save 77 for J100 b and to stop at the named point inside
        // its transaction, printing "inside". It is killed there, once at the split's write and
        // once at the job's.
        ASSERT_TRUE(support::startOffscreen(peer, TARNWICK_JOB_PEER,
                                            {database->path(), "save", "J100", "b", "77", point}));
        const QByteArray said = support::readUntil(peer, "inside");
        ASSERT_TRUE(said.contains("inside")) << said.toStdString();
        peer.kill();
        peer.waitForFinished();
        // The database holds what it held before, so the unfinished transaction left nothing.
        EXPECT_EQ(snapshot(), before);
    }
    // Nothing is left locked by the dead process.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // A fresh peer can edit b, so the killed process holds no lock.
    EXPECT_TRUE(peerCanEdit(peer, "J100", "b"));
}

// --- Saving ------------------------------------------------------------------------

TEST_F(InfoEditTest, SplitFieldsGoToTheSplitAndJobFieldsToEveryRowAlsoWhenGrouped) {
    QWidget& w = open();
    support::click(w, "ChkPri");
    // Row 3 of the grouped list is J100's priority-2 entry, which holds split b only.
    list(w, "List")->setCurrentRow(3);  // J100, priority 2: split b only
    ASSERT_EQ(support::entries(w, "DupList"), QStringList({"b"}));
    // Quantity and priority stay b's own, as the checks on a and c show, while description, price
    // and minutes go to every split.
    const std::pair<const char*, const char*> typed[] = {
        {"txtQty", "60"},
        {"txtRem", "12"},
        {"txtPri", "5"},
        {"txtGroup", "7"},
        {"txtPerson", "3"},
        {"txtDate", "03/15/2026"},
        {"txtBDate", ""},  // an empty start date is stored empty
        {"txtDescript", "Seat covers, blue"},
        {"txtMoney", "13.25"},
        {"txtMinPer", "50"},
    };
    for (const auto& [name, text] : typed) support::setText(w, name, text);
    // The click turns chkcut on, which the stored FCUT of -1 confirms below.
    support::click(w, "chkcut");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_TRUE(support::find<QPushButton>(w, "cmdSort")->isEnabled());

    // b stays closed with its old close date. Quantities are REAL, so 60 reads back as 60.0.
    EXPECT_EQ(value("SELECT FQTY || ' ' || FREM || ' ' || FPRI || ' ' || FGROUP || ' ' || "
                    "FPERSONS || ' ' || FDATE || ' ' || FFINISH || ' ' || FCUT || ' ' || "
                    "FCLOSDATE FROM INFO WHERE FNUMBER = 'J100' AND FDUP = 'b'")
                  .toString(),
              "60.0 12.0 5 7 3 2026-03-15 00:00:00 -1 -1 2026-01-20 16:45:10");
    EXPECT_TRUE(field("J100", "b", "FBEGIN").isNull());
    // Every split of the job, whatever its priority, has the job's values;
    // the other splits keep their own.
    for (const char* split : {"a", "b", "c"}) {
        SCOPED_TRACE(split);
        EXPECT_EQ(field("J100", split, "FINVNO").toString(), "IT1");
        EXPECT_EQ(field("J100", split, "FDESCRIPT").toString(), "Seat covers, blue");
        EXPECT_EQ(field("J100", split, "FMONEY").toDouble(), 13.25);
        EXPECT_EQ(field("J100", split, "FMINPER").toDouble(), 50.0);
    }
    EXPECT_EQ(field("J100", "a", "FQTY").toDouble(), 100.0);
    EXPECT_EQ(field("J100", "c", "FPRI").toLong(), 1);
    EXPECT_EQ(field("J200", "a", "FMONEY").toDouble(), 8.0);
    // The item's values row, not its placeholder of a lower FINDEX.
    EXPECT_EQ(itemValues(2), "13.25 50.0 5");
    EXPECT_EQ(itemValues(1), "1 1.0 1");
    EXPECT_EQ(itemValues(3), "12.5 45.0 3");
    // The lists stay as they were; the sums are read again.
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"b"}));
    // Leaving txtQty reads the sums again: 100 + 60 + 30 = 190.
    support::setText(w, "txtQty", "60");
    support::leave(w, "txtQty");
    EXPECT_EQ(support::textOf(w, "lblTqty"), "190");
}

TEST_F(InfoEditTest, TheCloseQuestionAndTheCloseDate) {
    const QDateTime ticked(QDate(2026, 5, 4), QTime(9, 15, 30));
    const QDateTime saved(QDate(2026, 5, 4), QTime(9, 20, 0));
    struct Case {
        const char* what;
        const char* split;
        std::function<void(QWidget&)> change;
        std::optional<ui::Answer> question;
        bool finish;
        const char* closeDate;  // as stored; "" for none
    };
    const auto remainingZero = [](QWidget& w) { support::setText(w, "txtRem", "0"); };
    const auto tick = [this, ticked](QWidget& w) {
        clock->setWallTime(ticked);
        support::click(w, "ChkFinish");
    };
    const auto group = [](QWidget& w) { support::setText(w, "txtGroup", "6"); };
    // Each case resets a to open with 10 remaining and b to closed with a stored close date.
    // Setting remaining to 0 asks whether to close: Yes closes with the wall time at Update, and
    // No leaves the split open. Ticking stores the time of the tick, not the time of the save. A
    // change to a split already closed keeps its date, and unticking clears FFINISH but keeps
    // FCLOSDATE.
    const Case cases[] = {
        {"nothing remains, closed at the answer", "a", remainingZero, ui::Answer::Yes, true,
         "2026-05-04 09:20:00"},
        {"nothing remains, left open", "a", remainingZero, ui::Answer::No, false, ""},
        {"ticked: the moment of the tick", "a", tick, std::nullopt, true, "2026-05-04 09:15:30"},
        {"closed before: its date kept", "b", group, std::nullopt, true, "2026-01-20 16:45:10"},
        {"unticked: the stored date stays", "b", [](QWidget& w) { support::click(w, "ChkFinish"); },
         std::nullopt, false, "2026-01-20 16:45:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("UPDATE INFO SET FREM = 10, FFINISH = 0, FCLOSDATE = NULL WHERE FDUP = 'a'");
        execute("UPDATE INFO SET FFINISH = -1, FCLOSDATE = '2026-01-20 16:45:10' WHERE FDUP = 'b'");
        // The QPointer guards the window, which the Close press at the end of each case shuts
        // before the next case opens it again.
        QPointer<QWidget> w = &openOn("J100", c.split);
        c.change(*w);
        // Set after the change, so only the save itself sees this time.
        clock->setWallTime(saved);
        if (c.question) dialogs->expectMessage(kCloseSplit, *c.question);
        support::click(*w, "cmdUpdate");
        if (c.question) {
            // The close question offers Yes and No, with Yes as the default.
            EXPECT_EQ(dialogs->shown().back().buttons, ui::Buttons::YesNo);
            EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::Yes);
        }
        EXPECT_FALSE(editing(*w));
        EXPECT_EQ(field("J100", c.split, "FFINISH").toBool(), c.finish);
        EXPECT_EQ(text("J100", c.split, "FCLOSDATE"), c.closeDate);
        support::click(*w, "CmdCancelExit");
        settle();
    }
}

TEST_F(InfoEditTest, ClosedShowsTheMomentOfEachTickAndAClosedSplitWithoutADateSaves) {
    QWidget& w = openOn("J100", "a");
    clock->setWallTime(QDateTime(QDate(2026, 5, 4), QTime(9, 15, 30)));
    // Each tick shows its own time in lblOse, and unticking clears the text.
    support::click(w, "ChkFinish");
    EXPECT_FALSE(support::find<QLabel>(w, "LblCl")->isHidden());
    EXPECT_EQ(support::textOf(w, "lblOse"), "05/04/2026 09:15:30 AM");
    EXPECT_FALSE(ticked(w, "chkTfinish"));  // c is still open
    support::click(w, "ChkFinish");
    EXPECT_TRUE(support::find<QLabel>(w, "LblCl")->isHidden());
    EXPECT_EQ(support::textOf(w, "lblOse"), "");
    clock->setWallTime(QDateTime(QDate(2026, 5, 4), QTime(9, 16, 0)));
    support::click(w, "ChkFinish");
    EXPECT_EQ(support::textOf(w, "lblOse"), "05/04/2026 09:16:00 AM");
    support::click(w, "CmdCancelExit");

    // Closed by a station's draw-down, without a date: it saves, still without one.
    execute("UPDATE INFO SET FCLOSDATE = NULL WHERE FNUMBER = 'J100' AND FDUP = 'b'");
    support::choose(w, "DupList", "b");
    EXPECT_FALSE(support::find<QLabel>(w, "LblCl")->isHidden());
    EXPECT_EQ(support::textOf(w, "lblOse"), "");
    support::setText(w, "txtGroup", "9");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(field("J100", "b", "FGROUP").toLong(), 9);
    EXPECT_TRUE(field("J100", "b", "FCLOSDATE").isNull());

    // The all-closed box: a closed, c ticked now.
    execute("UPDATE INFO SET FFINISH = -1 WHERE FNUMBER = 'J100' AND FDUP = 'a'");
    support::choose(w, "List", "J200");
    support::choose(w, "List", "J100");  // the job's sums read again
    support::choose(w, "DupList", "c");
    support::click(w, "ChkFinish");
    // With a already closed, closing c makes every split closed, and chkTfinish follows the tick
    // both ways.
    EXPECT_TRUE(ticked(w, "chkTfinish"));
    support::click(w, "ChkFinish");
    EXPECT_FALSE(ticked(w, "chkTfinish"));
}

TEST_F(InfoEditTest, RequiredBoxesAreCheckedInOrderAndNothingIsWritten) {
    // The order in which Update names the empty boxes, with the words it uses for each.
    const char* const order[][2] = {
        {"cmbInvNo", "inventory number"},
        {"txtRem", "quantity remaining"},
        {"txtDate", "requested date"},
        {"txtGroup", "pay group"},
        {"txtMinPer", "time required to make each item"},
        {"txtMoney", "selling price of each item"},
        {"txtPerson", "number of people assigned"},
        {"txtPri", "priority"},
        {"txtQty", "requested quantity"},
    };
    QWidget& w = openOn("J100", "a");
    const QString before = snapshot();
    // The apostrophe first, whatever else is missing.
    for (const auto& box : order) support::setText(w, box[0], " ");
    support::setText(w, "txtDescript", "Kid's seats");
    // The description check comes before any required box is named, even though every box is
    // blank.
    dialogs->expectMessage("The Description cannot contain a  '  in the name.");
    support::click(w, "cmdUpdate");
    support::setText(w, "txtDescript", "");  // may be empty
    // Blank boxes count as empty; each is named in turn once those before it
    // are filled.
    for (const auto& box : order) {
        dialogs->expectMessage(QString("Please enter ") + box[1]);
        support::click(w, "cmdUpdate");
        EXPECT_TRUE(editing(w)) << box[0];
        // Each named box gets a value it accepts before the next press: an item from the list, a
        // date, or 1.
        support::setText(w, box[0],
                         QString(box[0]) == "cmbInvNo"  ? "IT1"
                         : QString(box[0]) == "txtDate" ? "03/02/2026"
                                                        : "1");
    }
    // Nine refusals wrote nothing. The tenth press saves, and the emptied description is stored as
    // NULL.
    EXPECT_EQ(snapshot(), before);
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(field("J100", "a", "FDESCRIPT").isNull());
}

// A box whose text is no value of its field, refused on leaving or never
// left, ends the save with the box's own message and the focus in it:
// nothing is written, the edit stays open, and no save failure follows.
TEST_F(InfoEditTest, ABoxThatHoldsNoValueEndsTheSaveWithItsOwnMessage) {
    struct Case {
        const char* box;
        const char* text;
        bool left;  // left first, which says the same
        QString message;
    };
    // 13/45 is no valid month and day, 3000000000 is beyond a 32-bit signed integer, and 256 is
    // above the priority's 0 to 255.
    const Case cases[] = {
        {"txtDate", "13/45/2026", false, "Invalid Date!"},
        {"txtBDate", "someday", true, "Invalid Date!"},
        {"txtGroup", "3000000000", true,
         "Pay group must be between\r-2,147,483,648 and 2,147,483,647 !"},
        {"txtPri", "256", false, "Priority must be between\r0 and 255 !"},
    };
    QWidget& w = openOn("J100", "a");
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        expectRefusedAt(w, "cmdUpdate", c.box, c.text, c.left, c.message);
        EXPECT_TRUE(editing(w));
        EXPECT_EQ(snapshot(), before);
        // Cancelling restores the stored values before the next box is tried.
        support::click(w, "CmdCancelExit");
    }
    // Yes at the save question: the same one message, and the split stays.
    support::setText(w, "txtDate", "13/45/2026");
    // Answering Yes when leaving for split b tries the save, which stops at the date. The window
    // stays on a with the edit open.
    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage("Invalid Date!");
    support::choose(w, "DupList", "b");
    EXPECT_EQ(support::chosen(w, "DupList"), "a");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(InfoEditTest, AnItemWithoutBillOfMaterialsFailsTheSaveWithNothingChanged) {
    const QString before = snapshot();
    QWidget& w = openOn("J100", "a");
    // IT9 has no INVID row, and a save writes the item's values row, so this save fails and is
    // undone whole.
    support::setText(w, "cmbInvNo", "IT9");
    support::setText(w, "txtRem", "1");
    dialogs->expectMessage(kSaveFailed);
    support::click(w, "cmdUpdate");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(editing(w));
    support::click(w, "CmdCancelExit");

    support::choose(w, "List", "J050");  // IT3: no INVID row
    support::setText(w, "txtRem", "1");
    dialogs->expectMessage(kSaveFailed);
    support::click(w, "cmdUpdate");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(InfoEditTest, APriceWithADecimalCommaIsTheSameAmountEverywhere) {
    // German formats apply while scope lives: dates as day.month.year and a comma for decimals.
    support::LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    QWidget& w = openOn("J100", "a");
    EXPECT_EQ(support::textOf(w, "txtDate"), "02.03.2026");
    support::setText(w, "txtMoney", "12,75");
    support::setText(w, "txtMinPer", "47,5");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    for (const char* split : {"a", "b", "c"}) {
        // The typed texts are stored as numbers, in each split and in IT1's values row, and the
        // date is stored in the file's own fixed form whatever the display form.
        EXPECT_EQ(field("J100", split, "FMONEY").toDouble(), 12.75) << split;
        EXPECT_EQ(field("J100", split, "FMINPER").toDouble(), 47.5) << split;
    }
    EXPECT_EQ(itemValues(2), "12.75 47.5 1");
    EXPECT_EQ(text("J100", "a", "FDATE"), "2026-03-02 00:00:00");
}

TEST_F(InfoEditTest, TextsAreStoredWholeOrRefusedWhole) {
    QWidget& w = openOn("J100", "a");
    const QString description = QString::fromUtf8("Bezüge für Stühle – grün, Größe XL ÆØÅ ½");
    support::setText(w, "txtDescript", description);
    support::setText(w, "cmbInvNo", "IT2");
    // The description reaches every split unchanged, accents and symbols included. The item change
    // also writes the job's price and minutes, and a's priority, to IT2's values row, FINDEX 4.
    support::click(w, "cmdUpdate");
    EXPECT_EQ(field("J100", "c", "FDESCRIPT").toString(), description);
    EXPECT_EQ(field("J100", "c", "FINVNO").toString(), "IT2");
    EXPECT_EQ(itemValues(4), "12.5 45.0 1");

    // An inventory id may hold an apostrophe: it is bound, never spliced.
    execute("INSERT INTO INVID (FINVID, FMATERIAL, FMONEY) VALUES ('O''Neil', 'Felt', 3)");
    support::setText(w, "cmbInvNo", "O'Neil");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(field("J100", "b", "FINVNO").toString(), "O'Neil");
    // O'Neil's values row takes the job's price.
    EXPECT_EQ(value("SELECT FMONEY FROM INVID WHERE FINVID = 'O''Neil'").toDouble(), 12.5);

    // Fifty-one characters set by code are refused by the file, not cut.
    const QString before = snapshot();
    // setText goes around the 50-character typing limit that EntryFiltersTakeBackRefusedKeys
    // shows.
    support::setText(w, "txtDescript", QString(51, QChar(0x00E9)));
    dialogs->expectMessage(kSaveFailed);
    support::click(w, "cmdUpdate");
    EXPECT_EQ(snapshot(), before);
}

// --- The save question -----------------------------------------------------------

TEST_F(InfoEditTest, TheSaveQuestionWhereverTheEditIsLeft) {
    struct Case {
        Leave leave;
        ui::Answer answer;
    };
    const Case cases[] = {
        {Leave::OtherJob, ui::Answer::Yes},    {Leave::OtherJob, ui::Answer::No},
        {Leave::OtherJob, ui::Answer::Cancel}, {Leave::OtherSplit, ui::Answer::Yes},
        {Leave::OtherSplit, ui::Answer::No},   {Leave::OtherSplit, ui::Answer::Cancel},
        {Leave::CloseBox, ui::Answer::Yes},    {Leave::CloseBox, ui::Answer::No},
        {Leave::CloseBox, ui::Answer::Cancel},
    };
    for (const Case& c : cases) {
        // The trace label puts the leave kind in the tens and the answer in the units.
        SCOPED_TRACE(static_cast<int>(c.leave) * 10 + static_cast<int>(c.answer));
        // Reset because a Yes in the previous case stored 33.
        execute("UPDATE INFO SET FREM = 40 WHERE FNUMBER = 'J100' AND FDUP = 'a'");
        QPointer<QWidget> w = &openOn("J100", "a");
        support::setText(*w, "txtRem", "33");
        dialogs->expectMessage(kQuestion, c.answer);
        // J200 is the job to move to when the case leaves for another job.
        leaveEdit(*w, c.leave, "J200");
        const ui::ShownDialog& asked = dialogs->shown().back();
        EXPECT_EQ(asked.title, "Record Has been modified");
        EXPECT_EQ(asked.defaultButton, ui::Answer::Cancel);
        // Only Yes writes 33; No and Cancel leave 40.
        EXPECT_EQ(field("J100", "a", "FREM").toDouble(), c.answer == ui::Answer::Yes ? 33 : 40);
        if (c.answer == ui::Answer::Cancel) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "List"), "J100");
            EXPECT_EQ(support::chosen(*w, "DupList"), "a");
            EXPECT_EQ(support::textOf(*w, "txtRem"), "33");
        } else if (c.leave == Leave::CloseBox) {
            EXPECT_FALSE(w);
        } else {
            EXPECT_FALSE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "List"), c.leave == Leave::OtherJob ? "J200" : "J100");
            // Leaving for another split lands on c, and leaving for another job lands on J200's
            // split a.
            EXPECT_EQ(support::chosen(*w, "DupList"), c.leave == Leave::OtherJob ? "a" : "c");
            EXPECT_TRUE(support::find<QPushButton>(*w, "cmdSort")->isEnabled());
        }
        // Closes the window whatever state the case left it in, before the next case opens it
        // again.
        closeEditor(w);
    }
}

TEST_F(InfoEditTest, ARefusedLeaveKeepsBothListsOnTheEditedSplit) {
    expectRefusedLeavesKeepTheEditedSplit("J100", "J100", "J200");
}

// A file that cannot be written refuses Update with its reason, writes
// nothing and leaves nothing beside it; the edit stays, and once the file can
// be written again the same window saves it, or cancels it saying nothing.
// Whether the file was read-only when the program opened it, when the split
// was shown, or only once the edit had begun.
TEST_F(InfoEditTest, AnUpdateRefusedByAnUnwritableFileSavesOnceItCanBeWritten) {
    enum class ReadOnlySince { ProgramStart, SplitShown, EditBegun };
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto writable = readOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QString folder = database->folder();
    // The folder's mode is saved and made fully writable, so that only the file's own mode decides
    // the outcome; it is restored at the end.
    const auto folderMode = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(
        folder, writable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    const auto makeFile = [this](QFileDevice::Permissions mode) {
        ASSERT_TRUE(QFile::setPermissions(database->path(), mode));
    };
    // What the user does, as the plant's user, for whom the modes hold.
    const auto asUser = [](const std::function<void()>& step) {
        const support::UnprivilegedFiles user;
        step();
    };
    const QString refused =
        "Unable to update record.  Please try again later.\r"
        "The database file " +
        QDir::toNativeSeparators(databasePath) + " cannot be written.";
    makeFile(writable);
    // The folder listing before any save. Refused and accepted saves must leave it the same, with
    // no file left beside the database.
    const QStringList besides = support::folderEntries(folder);
    // Three moments at which the file turns read-only, each followed by a plain second Update or
    // by a cancel and retype: six runs in all.
    for (const ReadOnlySince since :
         {ReadOnlySince::ProgramStart, ReadOnlySince::SplitShown, ReadOnlySince::EditBegun}) {
        for (const bool thenCancel : {false, true}) {
            SCOPED_TRACE(static_cast<int>(since) * 10 + (thenCancel ? 1 : 0));
            if (since == ReadOnlySince::ProgramStart) makeFile(readOnly);
            // The main data file is opened as the user before each run, so in the ProgramStart
            // runs it is already read-only when opened.
            asUser([this] { support::openAsMain(*database); });
            QPointer<QWidget> w;
            asUser([&] { w = &openOn("J100", "a"); });
            if (since == ReadOnlySince::SplitShown) makeFile(readOnly);
            asUser([&] { support::setText(*w, "txtRem", "33"); });
            if (since == ReadOnlySince::EditBegun) makeFile(readOnly);
            dialogs->expectMessage(refused);
            asUser([&] { support::click(*w, "cmdUpdate"); });
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(support::folderEntries(folder), besides);
            EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 40.0);
            EXPECT_TRUE(editing(*w));
            EXPECT_EQ(support::textOf(*w, "txtRem"), "33");

            // With the file writable again, the same window saves without being reopened.
            makeFile(writable);
            if (thenCancel) {
                asUser([&] { support::click(*w, "CmdCancelExit"); });
                // Cancelling after the refusal shows no message and restores the stored 40.
                EXPECT_EQ(support::textOf(*w, "txtRem"), "40");
                asUser([&] { support::setText(*w, "txtRem", "33"); });
            }
            asUser([&] { support::click(*w, "cmdUpdate"); });
            EXPECT_FALSE(editing(*w));
            EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 33.0);
            EXPECT_EQ(support::folderEntries(folder), besides);
            // Reset to 40 for the next run, then the window is closed as the user.
            execute("UPDATE INFO SET FREM = 40 WHERE FNUMBER = 'J100' AND FDUP = 'a'");
            asUser([&] { closeEditor(w); });
        }
    }
    QFile::setPermissions(folder, folderMode);
}

TEST_F(InfoEditTest, TheMainWindowClosingAsksFirst) {
    supervisor::SupervisorMainForm main(registry);
    int ended = 0;
    main.programEnd = [&ended] { ++ended; };
    main.show();
    main.findChild<QAction*>("menJobView")->trigger();
    // Two job windows are opened, and closing the main window later asks the editor's save
    // question and then "Cancel job addition?".
    main.findChild<QAction*>("menJobNew")->trigger();
    QWidget* w = nullptr;
    for (QMdiSubWindow* sub : main.workspace()->subWindowList())
        if (sub->widget()->objectName() == "infoEdit") w = sub->widget();
    ASSERT_NE(w, nullptr);
    // The menu item stays disabled while the editor is open.
    EXPECT_FALSE(main.findChild<QAction*>("menJobView")->isEnabled());
    support::choose(*w, "List", "J100");
    support::setText(*w, "txtRem", "33");

    // Cancel at the save question stops the whole close: close() returns false, the edit stays,
    // and programEnd is not called.
    dialogs->expectMessage(kQuestion, ui::Answer::Cancel);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(editing(*w));
    EXPECT_EQ(ended, 0);
    // No discards the edit and Yes lets the close go on, so programEnd runs once and nothing was
    // saved.
    dialogs->expectMessage(kQuestion, ui::Answer::No)
        .expectMessage("Cancel job addition?", ui::Answer::Yes);
    EXPECT_TRUE(main.close());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 40.0);
}

// Asked to close while it waits on a message of its own (from the window
// list, or the main window closing), the window stays until the message is
// answered and its work is done, then closes as a close asks.
TEST_F(InfoEditTest, AskedToCloseDuringItsOwnMessageItClosesOnceItIsDone) {
    QPointer<QWidget> w = &openOn("J100", "a");
    support::setText(*w, "txtRem", "33");
    // The callback runs while the save question is up. A close request at that moment is refused,
    // and the window lives on.
    dialogs->expectMessage(kQuestion, ui::Answer::Cancel, [&] {
        EXPECT_FALSE(ui::outerFrame(w)->close());  // as the window list closes it
        EXPECT_TRUE(w);
    });
    support::choose(*w, "DupList", "b");
    ASSERT_TRUE(w);
    EXPECT_EQ(support::chosen(*w, "DupList"), "a");
    EXPECT_EQ(support::textOf(*w, "txtRem"), "33");
    // The refused close was posted for later. Once the message is done it runs, asks the save
    // question again, and No lets the window close with nothing saved.
    dialogs->expectMessage(kQuestion, ui::Answer::No);
    QCoreApplication::sendPostedEvents();
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(field("J100", "a", "FREM").toDouble(), 40.0);

    // The main window closing while the window says a split is held elsewhere.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(peerHolds(peer, "J100", "b"));
    supervisor::SupervisorMainForm main(registry);
    int ended = 0;
    main.programEnd = [&ended] { ++ended; };
    main.show();
    main.findChild<QAction*>("menJobView")->trigger();
    QPointer<QWidget> editor = main.workspace()->subWindowList().front()->widget();
    support::choose(*editor, "List", "J100");
    // The main window's close during the lock message is deferred in the same way. Program end
    // comes only after the posted events run.
    dialogs->expectMessage(kLocked, ui::Answer::Ok, [&] {
        EXPECT_FALSE(main.close());
        EXPECT_TRUE(editor);
    });
    // typeOver starts the edit that the peer's lock refuses, which brings up the message.
    support::typeOver(*editor, "txtRem", "5");
    ASSERT_TRUE(editor);
    EXPECT_EQ(support::textOf(*editor, "txtRem"), "40");
    EXPECT_EQ(ended, 0);
    QCoreApplication::sendPostedEvents();
    settle();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(editor);
}

TEST_F(InfoEditTest, CancelKeepsAGroupedListOnTheEntryBeingEdited) {
    QWidget& w = open();
    support::click(w, "ChkPri");
    list(w, "List")->setCurrentRow(3);  // J100, priority 2
    support::setText(w, "txtRem", "9");
    // Cancel at the question keeps row 3, the priority-2 entry, its split b and the typed 9,
    // rather than moving to row 1.
    dialogs->expectMessage(kQuestion, ui::Answer::Cancel);
    list(w, "List")->setCurrentRow(1);  // J100, priority 1
    EXPECT_EQ(list(w, "List")->currentRow(), 3);
    EXPECT_EQ(support::entries(w, "DupList"), QStringList({"b"}));
    EXPECT_EQ(support::textOf(w, "txtRem"), "9");
}

// --- Entry boxes ---------------------------------------------------------------------

TEST_F(InfoEditTest, EntryFiltersTakeBackRefusedKeys) {
    // In each row the number matches the keys the box takes back: three for "abc", one for the
    // fifty-first x or the eleventh item character. The flag is false only where the text stays
    // the stored one.
    expectTyped(openOn("J100", "a"),
                {
                    {"txtRem", "abc", "40", 3, false},
                    {"txtRem", "-", "40", 1, false},
                    {"txtRem", "12", "12", 0, true},
                    {"txtMoney", "1e", "1", 1, true},
                    {"txtDescript", QString(51, 'x'), QString(50, 'x'), 1, true},
                    {"cmbInvNo", "ABCDEFGHIJK", "ABCDEFGHIJ", 1, true},
                    // checked on leaving only
                    {"txtDate", "x", "x", 0, true},
                });
}

TEST_F(InfoEditTest, LeavingABoxChecksAndNormalisesItsText) {
    QWidget& w = openOn("J100", "a");
    // Each row gives the box, the typed text, the text after leaving and the message, empty for
    // none. Thousands separators and a currency sign are dropped, halves of a person go to the
    // even number (12.5 to 12, 13.5 to 14), and a refused value stays in the box.
    expectLeft(
        w, {
               {"txtQty", "1,000", "1000", ""},
               {"txtPerson", "12.5", "12", ""},
               {"txtPerson", "13.5", "14", ""},
               {"txtMoney", "$1,234.50", "1234.5", ""},
               {"txtRem", "", "", ""},
               {"txtPri", "256", "256", "Priority must be between\r0 and 255 !"},
               {"txtGroup", "3000000000", "3000000000",
                "Pay group must be between\r-2,147,483,648 and 2,147,483,647 !"},
               {"txtPerson", "3000000000", "3000000000",
                "Number of People assigned must be between\r-2,147,483,648 and 2,147,483,647 !"},
               {"txtDate", "3/2/2026", "03/02/2026", ""},
               {"txtDate", "3/2/2026 10:00", "3/2/2026 10:00", "Please enter only the date!"},
               {"txtBDate", "13/45/2026", "13/45/2026", "Invalid Date!"},
           });
    // An accepted value recomputes the figures.
    support::setText(w, "txtRem", "20");
    // The figures change only on leaving. They show 30.00 until then, and afterwards 20 × 45
    // minutes = 15.00 hours, with the job remaining at 20 + 10 + 30 = 60.
    EXPECT_EQ(support::textOf(w, "lblHrsRem"), "30.00");
    support::leave(w, "txtRem");
    EXPECT_EQ(support::textOf(w, "lblHrsRem"), "15.00");
    EXPECT_EQ(support::textOf(w, "lblTRem"), "60");
    // Cancelling ends the edit these entries began.
    support::click(w, "CmdCancelExit");
    // Passing through a box while browsing starts no edit.
    support::leave(w, "txtDate");
    support::leave(w, "txtMoney");
    EXPECT_FALSE(editing(w));
}

}  // namespace

// Only a real change of a box's text starts an edit: passing through every
// box of a split just shown, the inventory number included (which matches its
// text to an entry of its list as it is left), or choosing the entry it
// shows already, locks nothing and asks nothing.
TEST_F(InfoEditTest, PassingThroughTheBoxesOfASplitJustShownStartsNoEdit) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("J100", "a");
    for (const char* box : {"cmbInvNo", "txtMoney", "txtMinPer", "txtDescript", "txtPri",
                            "txtGroup", "txtDate", "txtBDate", "txtQty", "txtRem", "txtPerson"}) {
        support::leave(w, box);
        EXPECT_FALSE(editing(w)) << box;
    }
    // The peer can still edit a, so passing through the boxes held nothing.
    EXPECT_TRUE(peerCanEdit(peer, "J100", "a"));
    support::choose(w, "DupList", "b");  // nothing asked
    EXPECT_EQ(support::chosen(w, "DupList"), "b");

    auto* items = support::find<QComboBox>(w, "cmbInvNo");
    // Selects an entry by code and emits activated, as a user's choice would.
    const auto pick = [items](const QString& id) {
        const int entry = items->findText(id);
        items->setCurrentIndex(entry);
        emit items->activated(entry);
    };
    // IT1 is what b already shows, so no edit starts. IT2 is a real change, which starts the edit
    // and holds b until Cancel.
    pick("IT1");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(peerCanEdit(peer, "J100", "b"));
    pick("IT2");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "cmbInvNo"), "IT2");
    EXPECT_FALSE(peerCanEdit(peer, "J100", "b"));
    support::click(w, "CmdCancelExit");
}
