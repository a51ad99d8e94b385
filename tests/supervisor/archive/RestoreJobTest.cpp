/*
 * Tests restoring archived jobs from the year archive table INFO2026, both through the RestoreJob
 * window and by calling `readArchivedJobs`, `restoreJobs` and `overwriteQuestion` directly.
 * `SetUp` archives jobs twice, so J100 appears under two archive times. The tests check the listed
 * lines and how a chosen row returns to INFO and leaves the archive. They also check the overwrite
 * question and its three answers, refusals that leave both tables unchanged, dropping the emptied
 * archive table, and which table names the window accepts.
 */
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "supervisor/archive/ArchiveTable.h"
#include "supervisor/archive/JobArchive.h"
#include "supervisor/archive/RestoreJob.h"
#include "tests/support/PeerProcess.h"

namespace {

using supervisor::ActionKind;

// The general failure message. Its lines are separated by carriage returns.
const QString kUnable =
    "Unable to restore records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to restore at one time.\r"
    "Please try again later or select fewer records.";
const QString kCancelled =
    "Unable to restore records.\r  -User canceled restore\rPlease try again later.";
const QString kEmpty = "No records exist in archive";
const QString kFirstTime = "03/05/2026 02:30:15 PM";
const QString kSecondTime = "03/05/2026 04:00:00 PM";

// Builds the overwrite question around the already padded job list, as the window is expected to
// show it.
QString question(const QString& jobs) {
    return "The following Job(s) already exist(s) in the information database:\r\r" + jobs +
           "\r\rOverwrite existing jobs?";
}

// J100 and J300 archived at kRunTime, J200 and O'BRIEN an hour and a half
// later; J100 is archived a second time then (restored, re-entered,
// archived again).
class RestoreJobTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Takes J100's INFO rows before any archiving, so that a later restore can be compared
        // against them.
        j100 = rowsOf("INFO", "J100");
        archive({"J100", "J300"});
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT) VALUES ('J100', 'a', 'IT9', "
            "'Again')");
        // Adds 5,385 seconds: 02:30:15 PM plus 1 h 29 min 45 s gives the 04:00:00 PM time.
        archive({"J100", "J200", "O'BRIEN"}, kRunTime.addSecs(5385));
    }
    QWidget* openOn(const QString& table = "info2026") {
        // The default name is lower case. The last test shows that the stored upper-case form
        // opens as well.
        return host->open("RestoreJob", ActionKind::ChildWindow, {{"table", table}});
    }

    QStringList j100;
};

TEST_F(RestoreJobTest, ListsEachJobOnceUnderEachArchiveTime) {
    QWidget* window = openOn();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Restore Job(s)");
    EXPECT_EQ(support::textOf(*window, "CmdArch"), "Restore");
    // There is one line per job per archive time, ordered by time and then by job. The job and
    // invoice columns are padded to ten characters, and J200 has an empty invoice and description.
    EXPECT_EQ(lines(*window), QStringList({
                                  "03/05/2026 02:30:15 PM | J100       | IT1        | Seat covers",
                                  "03/05/2026 02:30:15 PM | J300       | IT3        | Mats",
                                  "03/05/2026 04:00:00 PM | J100       | IT9        | Again",
                                  "03/05/2026 04:00:00 PM | J200       |            | ",
                                  "03/05/2026 04:00:00 PM | O'BRIEN    | IT4        | Quoted",
                              }));
}

TEST_F(RestoreJobTest, RestoredSplitsAreTheArchivedOnesAndLeaveTheArchive) {
    QPointer<QWidget> window = openOn();
    chooseArchived(*window, "J100", kFirstTime);
    chooseArchived(*window, "O'BRIEN");
    support::click(*window, "CmdArch");
    settle();
    EXPECT_TRUE(window.isNull());

    // The restored rows of J100 equal the rows taken before the first archive.
    EXPECT_EQ(rowsOf("INFO", "J100"), j100);
    EXPECT_EQ(count("INFO WHERE FNUMBER = ?", {db::Value("O'BRIEN")}), 1);
    // The same job under its other archive time stays.
    EXPECT_EQ(archivedTimes("INFO2026", "J100"), QStringList({"2026-03-05 16:00:00"}));
    EXPECT_EQ(count("INFO2026 WHERE FNUMBER = ?", {db::Value("O'BRIEN")}), 0);
    // Only the chosen time's rows leave the archive, so 4 rows remain.
    EXPECT_EQ(count("INFO2026"), 4);
}

TEST_F(RestoreJobTest, TheAnswerDecidesWhatHappensToJobsThatStandInInfo) {
    // Puts a live J300 into INFO, so that restoring J300 raises the overwrite question.
    execute("INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J300', 'x', 'NEW')");
    const QStringList archivedJ300 = rowsOf("INFO2026", "J300");
    struct Case {
        ui::Answer answer;
        QStringList j300;       // INFO's rows of J300 afterwards
        long long archiveRows;  // rows left in the archive
        bool closed;
    };
    const QStringList liveJ300 = rowsOf("INFO", "J300");
    // The cases run in order on the same data. Cancel restores nothing (8 rows stay archived). No
    // restores only J200 (7). Yes replaces J300 with its archived rows (5).
    for (const Case& c :
         {Case{ui::Answer::Cancel, liveJ300, 8, false}, Case{ui::Answer::No, liveJ300, 7, true},
          Case{ui::Answer::Yes, archivedJ300, 5, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        QPointer<QWidget> window = openOn();
        chooseArchived(*window, "J300");
        chooseArchived(*window, "J200");
        dialogs->expectMessage(question("J300       "), c.answer);
        if (c.answer == ui::Answer::Cancel) dialogs->expectMessage(kCancelled);
        support::click(*window, "CmdArch");
        settle();
        const ui::ShownDialog& asked =
            dialogs->shown().at(dialogs->shown().size() - (c.answer == ui::Answer::Cancel ? 2 : 1));
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(asked.icon, ui::Icon::Exclamation);
        EXPECT_EQ(asked.defaultButton, ui::Answer::Cancel);
        EXPECT_EQ(rowsOf("INFO", "J300"), c.j300);
        EXPECT_EQ(count("INFO2026"), c.archiveRows);
        EXPECT_EQ(window.isNull(), c.closed);
        if (window) {
            EXPECT_TRUE(window->isEnabled());
            window->close();
            settle();
        }
    }
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J200'"), 1);
}

TEST_F(RestoreJobTest, TheQuestionListsTwentyJobsThenCutsOff) {
    QStringList jobs;
    // Builds K01 to K25, with the number zero-padded to two digits.
    for (int i = 1; i <= 25; ++i) jobs << QString("K%1").arg(i, 2, 10, QLatin1Char('0'));
    QString listed;
    // The first twenty jobs appear, each padded to ten characters and followed by a space. The
    // rest are cut off with ` etc...`.
    for (int i = 0; i < 20; ++i) listed += jobs[i].leftJustified(10) + " ";
    EXPECT_EQ(supervisor::overwriteQuestion(jobs),
              "The following Job(s) already exist(s) in the information database:\r\r" + listed +
                  " etc...\r\rOverwrite existing jobs?");
    EXPECT_EQ(supervisor::overwriteQuestion({"A'B"}), question("A'B        "));
    // An empty list needs no question, and the function returns no value.
    EXPECT_EQ(supervisor::overwriteQuestion({}), std::nullopt);
}

TEST_F(RestoreJobTest, TwoTimesOfOneJobAreRefusedBeforeAnythingChanges) {
    const QStringList info = allRows("INFO"), archived = allRows("INFO2026");
    QPointer<QWidget> window = openOn();
    chooseArchived(*window, "J100");
    // Choosing J100 selects both of its archive times.
    ASSERT_EQ(archList(*window)->selectedItems().size(), 2);
    dialogs->expectMessage(
        "Job J100 is selected more than once.  Please select one archive time per job.");
    // The refusal comes before any change, and the window stays open and enabled.
    support::click(*window, "CmdArch");
    EXPECT_EQ(allRows("INFO"), info);
    EXPECT_EQ(allRows("INFO2026"), archived);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isEnabled());
}

// A job entered by another program after the question was asked is not
// replaced unasked: the whole restore stops.
TEST_F(RestoreJobTest, AJobAddedAfterTheQuestionStopsTheRestore) {
    const auto table = supervisor::ArchiveTable(supervisor::ArchiveKind::Job, 2026);
    std::vector<supervisor::ArchivedJob> chosen;
    for (const supervisor::ArchivedJob& job : supervisor::readArchivedJobs(mainDb, table))
        if (job.job == "J300" || job.job == "J200") chosen.push_back(job);
    ASSERT_EQ(chosen.size(), 2u);
    execute("INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J200', 'z')");
    const QStringList info = allRows("INFO"), archived = allRows("INFO2026");
    // J200 entered INFO after the choice and is not in the overwrite list, so `restoreJobs`
    // throws, and both tables are left as before.
    EXPECT_THROW(supervisor::restoreJobs(mainDb, table, chosen, {}), db::DbError);
    EXPECT_EQ(allRows("INFO"), info);
    EXPECT_EQ(allRows("INFO2026"), archived);
    // Covered by the question, it is replaced.
    supervisor::restoreJobs(mainDb, table, chosen, {"j200"});
    EXPECT_EQ(count("INFO WHERE FNUMBER = 'J200' AND FDUP = 'z'"), 0);
    EXPECT_EQ(count("INFO WHERE FNUMBER IN ('J200', 'J300')"), 3);
}

TEST_F(RestoreJobTest, RestoringTheLastJobsDropsTheTableAndItsYear) {
    QPointer<QWidget> window = openOn();
    // Selecting everything picks J100 twice and is refused. The selection is then rebuilt with
    // J100's later time only.
    archList(*window)->selectAll();
    dialogs->expectMessage(
        "Job J100 is selected more than once.  Please select one archive time per job.");
    support::click(*window, "CmdArch");
    archList(*window)->clearSelection();
    chooseArchived(*window, "J100", kSecondTime);
    chooseArchived(*window, "J200");
    chooseArchived(*window, "J300");
    chooseArchived(*window, "O'BRIEN");
    support::click(*window, "CmdArch");
    settle();
    EXPECT_TRUE(window.isNull());
    // Only the three rows of J100's first archive time are left.
    EXPECT_EQ(count("INFO2026"), 3);  // J100 of the first time

    window = openOn();
    archList(*window)->selectAll();
    dialogs->expectMessage(question("J100       "), ui::Answer::Yes);
    support::click(*window, "CmdArch");
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(rowsOf("INFO", "J100"), j100);
    // Restoring the last rows drops INFO2026 itself. With no archive left, the archive selection
    // dialog reports this and does not open.
    EXPECT_FALSE(database->database.tableNames().contains("INFO2026", Qt::CaseInsensitive));
    dialogs->expectMessage("No archives exist in the database");
    EXPECT_EQ(host->open("JobArchiveSel", ActionKind::ModalDialog), nullptr);
}

TEST_F(RestoreJobTest, NothingChosenChangesNothingAndCloses) {
    const QStringList info = allRows("INFO"), archived = allRows("INFO2026");
    QPointer<QWidget> window = openOn();
    support::click(*window, "CmdArch");
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(allRows("INFO"), info);
    EXPECT_EQ(allRows("INFO2026"), archived);
}

// An archived row held by the archive editor, or a split of a job to be
// replaced held by the job editor, fails the whole restore.
TEST_F(RestoreJobTest, ARowHeldByAnotherProgramRestoresNothing) {
    // Gives J300 a live split `x` for the second case to hold.
    execute("INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J300', 'x')");
    struct Case {
        const char* table;
        const char* split;
    };
    for (const Case& c : {Case{"INFO2026", "b"}, Case{"INFO", "x"}}) {
        SCOPED_TRACE(c.table);
        const QStringList info = allRows("INFO"), archived = allRows("INFO2026");
        support::PeerProcess peer(database->path());
        ASSERT_TRUE(peer.started());
        ASSERT_EQ(
            peer.send(QString("edit %1 %2").arg(c.table).arg(rowid(c.table, "J300", c.split))),
            "ok");

        QPointer<QWidget> window = openOn();
        const QStringList shown = lines(*window);
        chooseArchived(*window, "J200");
        chooseArchived(*window, "J300");
        // The question is answered Yes, and the held row then fails the restore with the general
        // message.
        dialogs->expectMessage(question("J300       "), ui::Answer::Yes).expectMessage(kUnable);
        support::click(*window, "CmdArch");
        EXPECT_EQ(allRows("INFO"), info);
        EXPECT_EQ(allRows("INFO2026"), archived);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isEnabled());
        // The window stays open with the same lines, so no chosen row was taken from the list.
        EXPECT_EQ(lines(*window), shown);
        window->close();
        settle();
    }
}

// Only a job archive name reaches SQL; anything else is an archive that is not there.
TEST_F(RestoreJobTest, ATableThatIsNoArchiveNameOpensNothing) {
    // Creates a table whose name mimics an attack through the table parameter. Opening with that
    // name must not reach it.
    execute("CREATE TABLE \"info2026; drop table INFO\" (FNUMBER VARCHAR(10))");
    const QStringList info = allRows("INFO");
    const QStringList tables = database->database.tableNames();
    // Refused names include INFO itself, an empty name, mixed case, a non-digit year, the
    // mimicking name, a name with a quote, a year with no table, and another program table. Each
    // is answered with the empty-archive message.
    for (const QString& table :
         {QString("INFO"), QString("info"), QString(""), QString("Info2026"), QString("info20x6"),
          QString("info2026; drop table INFO"), QString("info2026\" --"), QString("info2019"),
          QString("PUNCHES")}) {
        SCOPED_TRACE(table.toStdString());
        dialogs->expectMessage(kEmpty);
        EXPECT_EQ(openOn(table), nullptr);
        settle();
    }
    EXPECT_EQ(allRows("INFO"), info);
    // The table list is unchanged, so no refused name caused a table to be created or dropped.
    EXPECT_EQ(database->database.tableNames(), tables);
    // The stored upper-case form is the same table.
    EXPECT_NE(openOn("INFO2026"), nullptr);
}

}  // namespace
