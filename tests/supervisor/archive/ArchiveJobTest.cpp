/*
 * Drives the Archive Job window end to end on the seeded database. It checks the job listing, and
 * the move of every split of chosen jobs into INFO<year> with one archived stamp per run. It also
 * covers later runs in the same year and in a new year, and job numbers with quotes, non-ASCII
 * letters or SQL text. The failure cases are: no year table, a table in other letter case, a split
 * held by another process, an unwritable file, an empty INFO and a killed run. In each, no row may
 * move, the kUnable message appears and the window stays open for a retry.
 */
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProcess>

#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "core/MainClasses.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/UnprivilegedFiles.h"

namespace {

// The lines of the message are joined by '\r'.
const QString kUnable =
    "Unable to archive records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to archive at one time.\r"
    "Please try again later or select fewer records.";
const QString kNoJobs =
    "No Job Information records exist in the database\r"
    "Select Enter New Job from the Job Information menu to create a job.";
// kRunTime as it is stored: the stamp of every split archived at the default time.
const QString kStamp = "2026-03-05 14:30:15";

using ArchiveJobTest = ArchiveTest;

TEST_F(ArchiveJobTest, ListsEachJobOnceWithItsFirstItemAndDescription) {
    QWidget* window = host->open("ArchiveJob");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Archive Job(s)");
    // The menu item stays disabled while its window is open and is enabled again after Cancel.
    EXPECT_FALSE(host->item("ArchiveJob")->isEnabled());
    QListWidget* list = archList(*window);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->toolTip(), "Ctrl + Click to select multiple jobs");
    // Each job appears once, whatever its number of splits. The job and item columns are padded to
    // ten characters, and J200 shows blank item and description.
    EXPECT_EQ(lines(*window), QStringList({
                                  "J100       | IT1        | Seat covers",
                                  "J200       |            | ",
                                  "J300       | IT3        | Mats",
                                  QString::fromUtf8("Jö400      | IT5        | Überzüge"),
                                  "O'BRIEN    | IT4        | Quoted",
                              }));
    support::click(*window, "cmdCancel");
    settle();
    EXPECT_TRUE(host->item("ArchiveJob")->isEnabled());
}

TEST_F(ArchiveJobTest, TheFirstRunOfAYearMovesEverySplitIntoANewTableWithOneStamp) {
    const QStringList j100 = rowsOf("INFO", "J100");
    const QStringList j300 = rowsOf("INFO", "J300");
    ASSERT_EQ(j100.size(), 3);

    archive({"J100", "J300"});

    EXPECT_TRUE(database->database.tableNames().contains("INFO2026"));
    EXPECT_EQ(rowsOf("INFO2026", "J100"), j100);
    EXPECT_EQ(rowsOf("INFO2026", "J300"), j300);
    // QStringList(3, kStamp) is three copies: every split moved in one run shares one stamp.
    EXPECT_EQ(archivedTimes("INFO2026", "J100"), QStringList(3, kStamp));
    EXPECT_EQ(archivedTimes("INFO2026", "J300"), QStringList(2, kStamp));
    EXPECT_EQ(count("INFO WHERE FNUMBER IN ('J100', 'J300')"), 0);
    // Of the eight seeded rows, the five of J100 and J300 left, leaving J200, O'BRIEN and Jö400.
    EXPECT_EQ(count("INFO"), 3);
    // Looked up in another letter case, the job is found.
    EXPECT_EQ(count("INFO2026 WHERE FNUMBER = 'j100'"), 3);
    // Only the job rows move.
    EXPECT_EQ(count("PUNCHES WHERE FJOB = 'J100'"), 1);
    EXPECT_EQ(count("CUTS WHERE FJOB = 'J100'"), 1);
    EXPECT_EQ(count("SPECS WHERE FJOB = 'J100'"), 1);
    // The restore menu item is switched on once an archive table exists.
    EXPECT_EQ(host->menuItems["menJobADRRestore"], true);
}

TEST_F(ArchiveJobTest, ALaterRunOfTheYearAddsToTheTableAndEarlierStampsStay) {
    archive({"J100"});
    // The second run is an hour later, so it stamps 15:30:15 while J100 keeps 14:30:15.
    archive({"J200", "J300"}, kRunTime.addSecs(3600));

    EXPECT_EQ(archivedTimes("INFO2026", "J100"), QStringList(3, kStamp));
    EXPECT_EQ(archivedTimes("INFO2026", "J200"), QStringList({"2026-03-05 15:30:15"}));
    EXPECT_EQ(archivedTimes("INFO2026", "J300"), QStringList(2, "2026-03-05 15:30:15"));
    // 3 J100 + 1 J200 + 2 J300 = 6 rows.
    EXPECT_EQ(count("INFO2026"), 6);
    // A run of another year opens that year's table.
    archive({"O'BRIEN"}, QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    EXPECT_EQ(archivedTimes("INFO2027", "O'BRIEN"), QStringList({"2027-01-02 09:00:00"}));
}

// Job numbers reach the statements as bound values, whatever they hold.
TEST_F(ArchiveJobTest, JobNumbersOfAnyFormArchiveLikeAnyOther) {
    // One number is stored with trailing spaces yet is chosen and read back as "J500"; the other
    // holds a quote and SQL text.
    execute("INSERT INTO INFO (FNUMBER, FDUP) VALUES (?, 'a'), (?, 'a')",
            {db::Value("J500   "), db::Value("X' OR 1=1")});
    for (const QString& job :
         {QString("O'BRIEN"), QString::fromUtf8("Jö400"), QString("J500"), QString("X' OR 1=1")}) {
        SCOPED_TRACE(job.toStdString());
        const QStringList rows = rowsOf("INFO", job);
        ASSERT_EQ(rows.size(), 1);
        // Counted before each run, so each pass checks that exactly one row left INFO.
        const long long others = count("INFO") - 1;
        archive({job});
        EXPECT_EQ(rowsOf("INFO2026", job), rows);
        EXPECT_EQ(count("INFO"), others);
    }
}

TEST_F(ArchiveJobTest, NothingChosenCommitsOnlyWhenTheYearsTableExists) {
    const QStringList before = allRows("INFO");
    // No table yet: the stamp has nothing to stamp, and the run fails.
    QWidget* window = host->open("ArchiveJob");
    // With nothing chosen and no INFO2026 yet, the run fails and no table is created.
    dialogs->expectMessage(kUnable);
    support::click(*window, "CmdArch");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(database->database.tableNames().contains("INFO2026"));
    // A count of zero means the restore menu item was never set at all.
    EXPECT_EQ(host->menuItems.count("menJobADRRestore"), 0u);
    support::click(*window, "cmdCancel");
    settle();

    archive({"J200"});
    // Now the table exists, so an empty choice commits and moves nothing: 1 archived row, INFO one
    // row shorter.
    archive({});
    EXPECT_EQ(count("INFO2026"), 1);
    EXPECT_EQ(count("INFO"), before.size() - 1);
}

// The year's table is found by its exact name; one in other letters makes
// the creation, and so the run, fail.
TEST_F(ArchiveJobTest, ATableOfTheYearInOtherLettersFailsTheRun) {
    execute("CREATE TABLE info2026 (FNUMBER VARCHAR(10))");
    const QStringList before = allRows("INFO");
    QWidget* window = host->open("ArchiveJob");
    chooseJobs(*window, {"J100"});
    dialogs->expectMessage(kUnable);
    support::click(*window, "CmdArch");
    EXPECT_EQ(allRows("INFO"), before);
    EXPECT_EQ(count("info2026"), 0);
    // The failed run leaves the window loaded for another try.
    EXPECT_NE(host->loaded("ArchiveJob"), nullptr);
}

TEST_F(ArchiveJobTest, ASplitHeldByAnotherProgramMovesNothing) {
    archive({"J200"});
    const QStringList info = allRows("INFO"), archived = allRows("INFO2026");
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer holds split b of J300. That one split is enough to stop J100's three splits from
    // moving as well.
    ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowid("INFO", "J300", "b"))), "ok");

    QWidget* window = host->open("ArchiveJob");
    const QStringList shown = lines(*window);
    chooseJobs(*window, {"J100", "J300"});
    dialogs->expectMessage(kUnable);
    support::click(*window, "CmdArch");

    EXPECT_EQ(allRows("INFO"), info);
    EXPECT_EQ(allRows("INFO2026"), archived);
    EXPECT_TRUE(window->isEnabled());
    // The list and its two selected jobs survive the failure, so the same press can retry.
    EXPECT_EQ(lines(*window), shown);
    EXPECT_EQ(archList(*window)->selectedItems().size(), 2);

    // Let go, the same press moves both.
    ASSERT_EQ(peer.send("cancel"), "ok");
    support::click(*window, "CmdArch");
    settle();
    // 3 splits of J100 + 2 of J300 = 5.
    EXPECT_EQ(count("INFO2026 WHERE FNUMBER IN ('J100', 'J300')"), 5);
}

// The file itself refuses the write: the message says why, and the window goes on.
TEST_F(ArchiveJobTest, AFileThatCannotBeWrittenIsNamedAndNothingMoves) {
    const QStringList before = allRows("INFO");
    QWidget* window = host->open("ArchiveJob");
    chooseJobs(*window, {"J100"});
    // File and folder are made read-only for everyone; the folder keeps its execute bits so the
    // file path can still be reached.
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto folderMode = QFileDevice::Permissions(QFile::permissions(database->folder()));
    ASSERT_TRUE(QFile::setPermissions(database->path(), readOnly));
    ASSERT_TRUE(QFile::setPermissions(
        database->folder(), readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    // The message text is not matched here; it is checked below from dialogs->shown().
    dialogs->expectMessage(QString());
    {
        const support::UnprivilegedFiles otherUser;
        support::click(*window, "CmdArch");
    }
    // The saved folder mode and owner write on the file are restored before the checks.
    QFile::setPermissions(database->folder(), folderMode);
    QFile::setPermissions(database->path(), readOnly | QFile::WriteOwner);
    const QString said = dialogs->shown().back().text;
    // The message is kUnable, then '\r', then a sentence naming the file.
    EXPECT_TRUE(said.startsWith(kUnable + "\rThe database file ")) << said.toStdString();
    EXPECT_TRUE(said.endsWith(" cannot be written.")) << said.toStdString();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(allRows("INFO"), before);
    EXPECT_FALSE(database->database.tableNames().contains("INFO2026"));
}

TEST_F(ArchiveJobTest, AnEmptyJobTableIsToldAtOpeningAndAtRefresh) {
    QPointer<QWidget> window = host->open("ArchiveJob");
    // INFO is emptied after the window opened, so only Refresh can notice.
    execute("DELETE FROM INFO");
    dialogs->expectMessage(
        "All records in Job Information Database have been removed\r"
        "Unable to Archive.");
    support::click(*window, "cmdRefresh");
    settle();
    // The QPointer becomes null once settle has deleted the window that Refresh closed.
    EXPECT_TRUE(window.isNull());

    dialogs->expectMessage(kNoJobs);
    // With INFO empty, opening shows kNoJobs and returns no window; the menu item is enabled
    // again.
    EXPECT_EQ(host->open("ArchiveJob"), nullptr);
    settle();
    EXPECT_TRUE(host->item("ArchiveJob")->isEnabled());
}

}  // namespace

namespace {

// A run killed inside its transaction leaves every split in one place, INFO
// or the archive, with its values: the file's journal undoes the half run.
TEST_F(ArchiveJobTest, ARunKilledHalfWayLeavesEverySplitInOnePlace) {
    // Archiving J100 first makes INFO2026 exist with three rows, so the peer's run only adds rows.
    archive({"J100"});
    // The recursive CTE counts 1 to 3000; the cross join with splits a and b gives 6000 rows,
    // K00001 to K03000.
    execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO INFO (FNUMBER, FDUP, FDESCRIPT, FQTY) "
        "SELECT printf('K%05d', i), d, 'Job ' || i, i FROM n, "
        "(SELECT 'a' AS d UNION ALL SELECT 'b')");
    // The two tables are read with the same columns and sorted together, so the comparison ignores
    // which table a row sits in.
    QStringList before = allRows("INFO") + allRows("INFO2026");
    before.sort();

    QProcess peer;
    ASSERT_TRUE(support::startOffscreen(peer, TARNWICK_ARCHIVE_PEER, {database->path(), "1500"}));
    // The peer is killed only after it prints "inside", that is, while it is inside its
    // transaction.
    ASSERT_TRUE(support::readUntil(peer, "inside").contains("inside"));
    peer.kill();
    ASSERT_TRUE(peer.waitForFinished());

    QStringList after = allRows("INFO") + allRows("INFO2026");
    after.sort();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after, before);
    // None of the K rows reached the archive; it still holds only J100's three splits, with their
    // first stamp.
    EXPECT_EQ(count("INFO2026"), 3);
    EXPECT_EQ(archivedTimes("INFO2026", "J100"), QStringList(3, kStamp));
    // Every K row is back in INFO: 3000 jobs × 2 splits.
    EXPECT_EQ(count("INFO WHERE FNUMBER LIKE 'K%'"), 6000);
}

}  // namespace
