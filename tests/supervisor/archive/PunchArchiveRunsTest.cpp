/*
 * Tests the punch archive runs, which work on cleared punches in a date range. An Archive run
 * moves them into one table per year, a Delete run removes them, a Restore run brings year-table
 * rows back, and a DeleteArchived run removes rows from the year tables. The fixture supplies the
 * database and the helpers `execute`, `value`, `rowsOf`, `count`, `tables`, `addPunch` and `run`,
 * plus a host that records progress-bar calls. Most tests build punches, run one or more runs in
 * sequence and compare row lists taken before and after. Other tests cover the list of punch days,
 * whether failures are all-or-nothing, and the calls the progress bar receives.
 */
#include <algorithm>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "bench/support/PlantGenerator.h"
#include "core/MainClasses.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "supervisor/archive/PunchArchiveRuns.h"
#include "tests/supervisor/archive/PunchArchiveFixture.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TempDir.h"

namespace {

using supervisor::PunchArchiveRun;
using support::at;

class PunchArchiveRunsTest : public support::PunchArchiveFixture {
protected:
    // The stored definition of a table, with its name taken out.
    QString definitionOf(const QString& table) {
        // Reads the table's stored CREATE statement and strips the leading `CREATE TABLE` and the
        // name, quoted or not, so that two tables can be compared by their columns alone. For
        // example, `CREATE TABLE "PUNCH2002" (...)` becomes `CREATE TABLE (...)`.
        return value("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?",
                     {db::Value(table)})
            .toString()
            .replace(QRegularExpression("^CREATE TABLE \"?" + table + "\"?"), "CREATE TABLE");
    }
};

// The days with punches as one read of every punch gives them.
std::vector<QDate> everyPunchDays(db::Database& database) {
    // Serves as a reference answer built from the first ten characters of every FTIME. Text that
    // does not parse as an ISO date is dropped. For example, `-0001-06-15 12:00:00` cuts to
    // `-0001-06-1`, which is invalid. `0000-01-01` is also dropped, because QDate has no year 0.
    // `0099-12-31` gives QDate(99, 12, 31).
    std::vector<QDate> days;
    // `ORDER BY 1` sorts the date text, so `0099` comes before `2024`, which comes before `9999`.
    // This text order matches date order only because every kept year has four digits.
    for (const QString& text : firstColumnTexts(database,
                                                "SELECT DISTINCT substr(FTIME, 1, 10) "
                                                "FROM PUNCHES WHERE FTIME IS NOT NULL "
                                                "ORDER BY 1"))
        if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
            days.push_back(day);
    return days;
}

TEST_F(PunchArchiveRunsTest, TheDaysWithPunchesAreThoseOfEveryPunchReadInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> times;  // stored as they stand; nullptr: no time
        std::vector<QDate> days;
    };
    // In each case, the expected days are distinct, ascending and valid. The stored times are
    // inserted out of order, and a NULL time adds no day.
    const Case cases[] = {
        {"no punches", {}, {}},
        {"a single day",
         {"2024-03-05 08:00:00", "2024-03-05 12:30:00", "2024-03-05 17:00:00"},
         {QDate(2024, 3, 5)}},
        {"midnight and the second before it",
         {"2024-03-05 00:00:00", "2024-03-05 23:59:59", "2024-03-06 00:00:00",
          "2024-03-07 23:59:59", "2024-03-08 00:00:00"},
         {QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 3, 7), QDate(2024, 3, 8)}},
        {"gaps, and days ending in 9, 0 and 1",
         {"2025-01-01 00:00:00", "2001-11-20 09:00:00", "2024-01-09 23:59:59",
          "2024-01-10 00:00:00", "2024-01-19 10:00:00", "2024-01-20 10:00:00",
          "2024-01-29 10:00:00", "2024-02-29 10:00:00", "2024-12-31 23:59:59", nullptr},
         {QDate(2001, 11, 20), QDate(2024, 1, 9), QDate(2024, 1, 10), QDate(2024, 1, 19),
          QDate(2024, 1, 20), QDate(2024, 1, 29), QDate(2024, 2, 29), QDate(2024, 12, 31),
          QDate(2025, 1, 1)}},
        // Times the checks allow beyond the years the programs write: a year
        // before the era and the year 0 are no day of the lists.
        {"the first and last years the checks allow",
         {"-0001-06-15 12:00:00", "0000-01-01 00:00:00", "0099-12-31 23:59:59",
          "9999-12-31 23:59:59", "2024-01-01 00:00:00"},
         {QDate(99, 12, 31), QDate(2024, 1, 1), QDate(9999, 12, 31)}},
    };
    // Without the time index (a file that could not be given it) the days
    // are the same.
    for (const bool indexed : {true, false}) {
        // The index is dropped once, before the first case of the second pass, so every case in
        // that pass runs without it.
        if (!indexed) execute("DROP INDEX PUNCHES_FTIME");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (indexed ? "" : ", without the index"));
            // Clears PUNCHES so that each case starts from its own times only.
            execute("DELETE FROM PUNCHES");
            bool cleared = false;
            for (const char* time : c.times) {
                execute("INSERT INTO PUNCHES (FEMPLOYEE, FTIME, FCLEARED) VALUES ('E1', ?, ?)",
                        {time ? db::Value(time) : db::Value::null(), db::Value::fromBool(cleared)});
                // Alternates the cleared flag, so that both open and cleared rows carry the dates.
                cleared = !cleared;  // open punches have their day too
            }
            const std::vector<QDate> days = supervisor::punchDays(database->database);
            EXPECT_EQ(days, c.days);
            // Checks `punchDays` against the reference read as well as against the listed days.
            EXPECT_EQ(days, everyPunchDays(database->database));
        }
    }
}

TEST_F(PunchArchiveRunsTest, OnTheSeededPlantTheDaysAreThoseOfEveryPunchRead) {
    support::TempDir dir;
    bench::PlantOptions options;
    // Sizes the generated plant for about ten thousand punches. This is enough for the day count
    // checked below.
    options.scale = bench::scaleForPunches(10'000);
    bench::generatePlant(dir.file("plant.twk"), options);
    db::Workspace workspace("Plant");
    db::Database plant = workspace.openDatabase(dir.file("plant.twk"));

    const std::vector<QDate> days = supervisor::punchDays(plant);
    EXPECT_EQ(days, everyPunchDays(plant));
    // A plant of this size spans at least 40 days with punches. The last of them is the
    // generator's last day.
    ASSERT_GE(days.size(), 40u);
    EXPECT_EQ(days.back(), options.lastDay);
    // Weekends without punches lie between them.
    EXPECT_NE(std::adjacent_find(days.begin(), days.end(),
                                 [](QDate a, QDate b) { return a.daysTo(b) > 1; }),
              days.end());
    // Closes the workspace while the temporary directory still holds the file.
    workspace.close();
}

// Both run kinds must take the same rows. Bounds are inclusive to the second: from 00:00:00 of
// From up to 23:59:59 of To.
TEST_F(PunchArchiveRunsTest, ASliceRunsFromItsFirstSecondToItsLastAndTakesOnlyClearedPunches) {
    for (const PunchArchiveRun kind : {PunchArchiveRun::Archive, PunchArchiveRun::Delete}) {
        SCOPED_TRACE(kind == PunchArchiveRun::Archive ? "archive" : "delete");
        execute("DELETE FROM PUNCHES");
        // Drops an archive table left by the previous pass, so that the Delete pass can check that
        // it creates no table.
        if (tables().contains("PUNCH2002")) execute("DROP TABLE PUNCH2002");
        addPunch("J1", at(2002, 3, 5, 0, 0, 0));     // first second of From: in
        addPunch("J1", at(2002, 3, 6, 23, 59, 59));  // last second of To: in
        addPunch("J1", at(2002, 3, 7, 0, 0, 0));     // first second after To: out
        addPunch("J1", at(2002, 3, 4, 23, 30));      // the evening before: out
        addPunch("J1", at(2002, 3, 5, 12), false);   // open: never taken
        // Gives the expected rows, selected with the same bounds as text. These are the 00:00:00
        // punch on the 5th and the 23:59:59 punch on the 6th.
        const QStringList in =
            rowsOf("PUNCHES WHERE FTIME BETWEEN ? AND ? AND FCLEARED <> 0",
                   {db::Value("2002-03-05 00:00:00"), db::Value("2002-03-06 23:59:59")});
        ASSERT_EQ(in.size(), 2);
        const QStringList out =
            rowsOf("PUNCHES WHERE NOT (FTIME BETWEEN ? AND ? AND FCLEARED <> 0)",
                   {db::Value("2002-03-05 00:00:00"), db::Value("2002-03-06 23:59:59")});

        // The run returns the number of punches it took, here 2.
        EXPECT_EQ(run(kind, QDate(2002, 3, 5), QDate(2002, 3, 6)), 2);
        EXPECT_EQ(rowsOf("PUNCHES"), out);
        // Archive puts the taken rows, unchanged, into the table named after the slice's year.
        if (kind == PunchArchiveRun::Archive)
            EXPECT_EQ(rowsOf("PUNCH2002"), in);
        else
            EXPECT_FALSE(tables().contains("PUNCH2002"));
    }
}

TEST_F(PunchArchiveRunsTest, ArchiveMovesThePunchesOfJobsNoLongerInInfoAndKeepsTheOthers) {
    // `addJob` takes the job number and whether the job is finished.
    addJob("J1", true);         // finished, still in INFO
    addJob("J2", false);        // open
    addJob(QVariant(), false);  // a job row without a number selects nothing by itself
    addPunch("J1", at(2002, 5, 1, 8));
    addPunch("j2", at(2002, 5, 1, 9));        // the engine's comparison ignores letter case
    addPunch("J9", at(2002, 5, 1, 10));       // archived job: moves
    addPunch(QString(), at(2002, 5, 1, 11));  // no job: moves
    addPunch("J8", at(2002, 5, 2, 10));
    // Expected to stay: the punches of J1 and j2, because their jobs are still rows of INFO.
    const QStringList staying = rowsOf("PUNCHES WHERE FJOB IN ('J1', 'J2')");
    // Expected to move: the punches of J9, J8 and of no job, because no INFO row matches them.
    const QStringList moving = rowsOf("PUNCHES WHERE FJOB IS NULL OR FJOB IN ('J8', 'J9')");

    // A slice with no finished job of INFO moves its punches too.
    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2002, 5, 2), QDate(2002, 5, 2)), 1);
    // On 1 May, J9 and the punch without a job move (2 rows). J1 and j2 stay.
    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2002, 5, 1), QDate(2002, 5, 1)), 2);
    EXPECT_EQ(rowsOf("PUNCHES"), staying);
    EXPECT_EQ(rowsOf("PUNCH2002"), moving);
}

TEST_F(PunchArchiveRunsTest, ANewYearTableHasTheSchemaOfPunchesAndASecondArchiveAddsToIt) {
    addPunch("J9", at(2001, 11, 20, 8));
    addPunch("J9", at(2002, 1, 10, 8));
    addPunch("J9", at(2002, 2, 10, 8));
    const QStringList year2001 = rowsOf("PUNCHES WHERE FTIME LIKE '2001%'");
    const QStringList january = rowsOf("PUNCHES WHERE FTIME LIKE '2002-01%'");

    // The range from 15 November 2001 to 31 January 2002 cuts into two slices, so both PUNCH2001
    // and PUNCH2002 are created. The February punch lies outside the range and stays.
    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2001, 11, 15), QDate(2002, 1, 31)), 2);
    for (const QString table : {"PUNCH2001", "PUNCH2002"}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(definitionOf(table), definitionOf("PUNCHES"));
        // A new year table copies the column definition of PUNCHES but none of its indexes.
        EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?",
                        {db::Value(table)})
                      .toLong(),
                  0);
    }
    EXPECT_EQ(rowsOf("PUNCH2001"), year2001);
    EXPECT_EQ(rowsOf("PUNCH2002"), january);

    const QStringList february = rowsOf("PUNCHES");
    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2002, 2, 1), QDate(2002, 2, 28)), 1);
    // The second archive adds its rows to the existing PUNCH2002 after January's rows and does not
    // recreate the table.
    EXPECT_EQ(rowsOf("PUNCH2002"), january + february);
    EXPECT_EQ(count("PUNCHES"), 0);
}

TEST_F(PunchArchiveRunsTest, RestoreBringsBackWholeRowsOfTheRangeFromEveryYearInOneRun) {
    addPunch("J9", at(2001, 12, 30, 8));
    addPunch("J9", at(2002, 1, 3, 8));
    addPunch("J9", at(2002, 1, 31, 23, 59, 59));
    addPunch("J9", at(2002, 3, 15, 8));
    const QStringList all = rowsOf("PUNCHES");
    const QStringList march = rowsOf("PUNCHES WHERE FTIME LIKE '2002-03%'");
    // Archiving all four punches leaves one in PUNCH2001 and three in PUNCH2002.
    ASSERT_EQ(run(PunchArchiveRun::Archive, QDate(2001, 1, 1), QDate(2002, 12, 31)), 4);

    // A year without a table (2000) restores nothing, and the run goes on.
    EXPECT_EQ(run(PunchArchiveRun::Restore, QDate(2000, 6, 1), QDate(2002, 1, 31)), 3);
    EXPECT_EQ(rowsOf("PUNCH2002"), march);
    // PUNCH2001 is emptied but still exists, since a restore does not drop it.
    EXPECT_EQ(count("PUNCH2001"), 0);
    // Sorting the union of PUNCHES and what is left archived must give back the original rows, so
    // no row is lost, duplicated or altered.
    QStringList now = rowsOf("PUNCHES") + rowsOf("PUNCH2002");
    now.sort();
    EXPECT_EQ(now, all);

    // A range whose only year has no table restores 0 rows and does not throw.
    EXPECT_EQ(run(PunchArchiveRun::Restore, QDate(1999, 1, 1), QDate(1999, 12, 31)), 0);
}

TEST_F(PunchArchiveRunsTest, DeletingFromTheArchiveDropsEveryEmptyYearTableAndNoOtherTable) {
    addPunch("J9", at(2001, 6, 1, 8));
    addPunch("J9", at(2002, 6, 1, 8));
    addPunch("J9", at(2003, 6, 1, 8));
    // After these two runs, PUNCH2001 and PUNCH2003 hold one punch each, and PUNCH2002 exists but
    // is empty.
    ASSERT_EQ(run(PunchArchiveRun::Archive, QDate(2001, 1, 1), QDate(2003, 12, 31)), 3);
    ASSERT_EQ(run(PunchArchiveRun::Restore, QDate(2002, 1, 1), QDate(2002, 12, 31)), 1);
    // Tables that look like archives but are not the builder's, and an empty PUNCHES.
    for (const char* table : {"PUNCHLIST", "Punch1999", "PUNCH19990", "XPUNCH2004", "PUNCH_2005"})
        execute(QString("CREATE TABLE \"%1\" (F TEXT)").arg(table));
    // Leaves PUNCHES empty, so its survival below shows that emptiness alone does not drop a
    // table.
    execute("DELETE FROM PUNCHES");

    EXPECT_EQ(run(PunchArchiveRun::DeleteArchived, QDate(2001, 1, 1), QDate(2001, 12, 31)), 1);
    // Dropping is a separate call after the run. It drops PUNCH2001 and PUNCH2002, which are now
    // both empty.
    supervisor::dropEmptyPunchArchives(database->database);

    const QStringList left = tables();
    EXPECT_FALSE(left.contains("PUNCH2001"));  // emptied by this run
    EXPECT_FALSE(left.contains("PUNCH2002"));  // emptied by the earlier restore
    EXPECT_TRUE(left.contains("PUNCH2003"));   // still holds a punch
    for (const char* table :
         {"PUNCHES", "PUNCHLIST", "Punch1999", "PUNCH19990", "XPUNCH2004", "PUNCH_2005"})
        EXPECT_TRUE(left.contains(table)) << table;
}

TEST_F(PunchArchiveRunsTest, ARowHeldByAnotherProgramFailsTheRunAndChangesNothing) {
    // 12,000 punches on one day make the run pass through several batches before it reaches the
    // held row.
    addPunches(12000, at(2002, 1, 1));
    addPunch("J9", at(2001, 6, 1));
    // Archiving the single 2001 punch creates PUNCH2001, which the Restore and DeleteArchived
    // cases need as their source.
    ASSERT_EQ(run(PunchArchiveRun::Archive, QDate(2001, 6, 1), QDate(2001, 6, 1)), 1);
    // The peer opens the same database file in another process and can hold a row on command.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());

    struct Case {
        PunchArchiveRun run;
        const char* heldTable;
        QDate from, to;
    } cases[] = {
        {PunchArchiveRun::Archive, "PUNCHES", QDate(2001, 1, 1), QDate(2002, 12, 31)},
        {PunchArchiveRun::Delete, "PUNCHES", QDate(2001, 1, 1), QDate(2002, 12, 31)},
        {PunchArchiveRun::Restore, "PUNCH2001", QDate(2001, 1, 1), QDate(2002, 12, 31)},
        {PunchArchiveRun::DeleteArchived, "PUNCH2001", QDate(2001, 1, 1), QDate(2002, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.run));
        const QStringList punches = rowsOf("PUNCHES");
        const QStringList archived = rowsOf("PUNCH2001");
        // The last row, so that the run fails after batches went through.
        const qint64 held = value(QString("SELECT max(rowid) FROM %1").arg(c.heldTable)).toDouble();
        ASSERT_EQ(peer.send(QString("edit %1 %2").arg(c.heldTable).arg(held)), "ok");
        try {
            run(c.run, c.from, c.to);
            ADD_FAILURE() << "the run went through";
        } catch (const db::DbError& error) {
            // The run must throw the engine's row-locked error and not go through.
            EXPECT_EQ(error.number(), db::kErrRowLocked);
        }
        // Releases the row before the checks, so that reading the tables does not wait on the
        // lock.
        EXPECT_EQ(peer.send("cancel"), "ok");
        // Every earlier batch of the failed run was undone: PUNCHES and PUNCH2001 are as they
        // were, and no PUNCH2002 was created.
        EXPECT_EQ(rowsOf("PUNCHES"), punches);
        EXPECT_EQ(rowsOf("PUNCH2001"), archived);
        EXPECT_FALSE(tables().contains("PUNCH2002"));
        // The progress bar is hidden even though the run threw.
        EXPECT_EQ(host->progressCalls.back(), "hide");
    }
}

// A step that fails after others were committed ends the run: the committed
// steps stay, the failed one is undone, and the run says up to which day
// every punch is done.
TEST_F(PunchArchiveRunsTest, AStepThatFailsLateKeepsTheStepsBeforeAndSaysHowFarItCame) {
    // Sets up four punches late on 30 December 2002 and four on 2 January 2003. The single punch
    // on 1 January 2003 is archived first so that PUNCH2003 exists for the trigger.
    addPunches(4, at(2002, 12, 30, 22));
    addPunches(4, at(2003, 1, 2, 8));
    addPunch("J9", at(2003, 1, 1, 8));
    ASSERT_EQ(run(PunchArchiveRun::Archive, QDate(2003, 1, 1), QDate(2003, 1, 1)), 1);
    // The archive of 2003 refuses what it is given, as a full disk would.
    execute(
        "CREATE TRIGGER REFUSE BEFORE INSERT ON PUNCH2003 "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    const QStringList punches = rowsOf("PUNCHES");
    supervisor::PunchArchiveSteps steps;
    // Batches of one row with no step time split the run into many small committed steps.
    steps.batchRows = 1;
    steps.stepTime = std::chrono::milliseconds(0);
    try {
        // The 2002 slice commits its four punches. The 2003 slice then fails on its first insert,
        // which the trigger refuses.
        run(PunchArchiveRun::Archive, QDate(2002, 1, 1), QDate(2003, 12, 31), steps);
        ADD_FAILURE() << "the run went through";
    } catch (const supervisor::PunchArchiveStopped& stopped) {
        // The first punch left is on the 2nd of January.
        EXPECT_EQ(stopped.doneUpTo(), QDate(2003, 1, 1));
        EXPECT_TRUE(stopped.description().contains("full")) << stopped.description().toStdString();
    }
    // The four committed 2002 punches stay archived. PUNCH2003 holds only its earlier punch, and
    // PUNCHES keeps the four January punches.
    EXPECT_EQ(count("PUNCH2002"), 4);
    EXPECT_EQ(count("PUNCH2003"), 1);
    EXPECT_EQ(rowsOf("PUNCHES").size(), punches.size() - 4);
    EXPECT_EQ(host->progressCalls.back(), "hide");

    // A failure in the first step changes nothing and says nothing more.
    execute("DELETE FROM PUNCH2002");
    execute(
        "CREATE TRIGGER REFUSE2 BEFORE INSERT ON PUNCH2002 "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    // Selects no row, since `WHERE 0` is never true, so PUNCHES keeps its rows.
    execute("INSERT INTO PUNCHES SELECT * FROM PUNCH2003 WHERE 0");
    try {
        run(PunchArchiveRun::Archive, QDate(2002, 1, 1), QDate(2003, 12, 31), steps);
        ADD_FAILURE() << "the run went through";
    } catch (const supervisor::PunchArchiveStopped&) {
        ADD_FAILURE() << "said how far it came";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.description().contains("full"));
    }
    // PUNCHES has the same number of rows as after the first failed run.
    EXPECT_EQ(rowsOf("PUNCHES").size(), punches.size() - 4);
}

TEST_F(PunchArchiveRunsTest, TheBarMovesThroughIncreasingValuesToItsMaximum) {
    addPunches(12'000, at(2002, 1, 1));
    addPunches(3'000, at(2003, 1, 1));
    // 12,000 punches in 2002 and 3,000 in 2003 make two slices, and the count is over both of
    // them.
    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2002, 1, 1), QDate(2003, 12, 31)), 15'000);

    const std::vector<QString>& calls = host->progressCalls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "show Archiving...");
    // The bar's range is set once, from 0 to the total over all slices, here 15,000.
    EXPECT_EQ(calls[1], "set 0 15000");
    EXPECT_EQ(calls.back(), "hide");
    std::vector<double> values;
    // Every call between `set` and the final `hide` must be an update. `mid(7)` strips the text
    // `update `.
    for (std::size_t i = 2; i + 1 < calls.size(); ++i) {
        ASSERT_TRUE(calls[i].startsWith("update ")) << calls[i].toStdString();
        values.push_back(calls[i].mid(7).toDouble());
    }
    EXPECT_GE(values.size(), 4u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // With no predicate, `adjacent_find` looks for equal neighbours. Finding none, together with
    // the sorted order, means the values strictly increase.
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    EXPECT_EQ(values.back(), 15000);
    EXPECT_FALSE(host->progressShown);
}

}  // namespace
