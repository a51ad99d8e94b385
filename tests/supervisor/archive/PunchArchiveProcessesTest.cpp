#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "tests/supervisor/archive/PunchArchiveFixture.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/station/StationSeed.h"
#include "tests/support/station/StationTestBase.h"

namespace {

using supervisor::PunchArchiveRun;
using support::at;

class PunchArchiveProcessesTest : public support::PunchArchiveFixture {
protected:
    std::vector<support::SeedRow> seed() const override { return support::stationSeed(); }

    QStringList everyPunch() {
        QStringList rows = rowsOf("PUNCHES");
        for (const QString& table : tables())
            if (table.startsWith("PUNCH") && table != "PUNCHES") rows += rowsOf(table);
        rows.sort();
        return rows;
    }
};

TEST_F(PunchArchiveProcessesTest, ARunKilledInTheMiddleLeavesEveryPunchWhereItWas) {
    addPunch("J9", at(2002, 1, 1, 1));
    ASSERT_EQ(run(PunchArchiveRun::Archive, QDate(2002, 1, 1), QDate(2002, 1, 1)), 1);
    const QStringList archivedBefore = rowsOf("PUNCH2002");
    addPunches(120'000, at(2002, 1, 2));
    const QStringList before = everyPunch();
    ASSERT_EQ(before.size(), 120'001);

    // A step killed in the middle: here the whole run is one step.
    QProcess peer;
    ASSERT_TRUE(
        support::startOffscreen(peer, TARNWICK_PUNCH_ARCHIVE_PEER,
                                {database->path(), "2002-01-01", "2002-12-31", "100", "whole"}));
    const QByteArray said = support::readUntil(peer, "batch 10000\n");
    ASSERT_TRUE(said.contains("batch 10000")) << said.toStdString();
    peer.kill();  // SIGKILL
    ASSERT_TRUE(peer.waitForFinished());
    ASSERT_FALSE(said.contains("done"));

    // The file, opened again, holds every punch once, and the year's table
    // nothing of the killed run.
    database->database.close();
    database->database = database->workspace.openDatabase(database->path());
    EXPECT_EQ(everyPunch(), before);
    EXPECT_EQ(rowsOf("PUNCH2002"), archivedBefore);
}

// A run over several years commits in steps: killed between two, every
// punch is in one place, those of the committed steps archived, and a second
// run archives the rest.
TEST_F(PunchArchiveProcessesTest, ARunKilledBetweenStepsKeepsEachPunchOnceAndARerunFinishes) {
    for (int year = 2001; year <= 2004; ++year) addPunches(3'000, at(year, 3, 1));
    const QStringList before = everyPunch();

    QProcess peer;
    ASSERT_TRUE(
        support::startOffscreen(peer, TARNWICK_PUNCH_ARCHIVE_PEER,
                                {database->path(), "2001-01-01", "2004-12-31", "3000", "batch"}));
    const QByteArray said = support::readUntil(peer, "step 6000\n");
    ASSERT_TRUE(said.contains("step 6000")) << said.toStdString();
    peer.kill();
    ASSERT_TRUE(peer.waitForFinished());

    database->database.close();
    database->database = database->workspace.openDatabase(database->path());
    EXPECT_EQ(everyPunch(), before);
    EXPECT_EQ(count("PUNCH2001"), 3'000);
    EXPECT_EQ(count("PUNCH2002"), 3'000);
    EXPECT_FALSE(tables().contains("PUNCH2003"));
    EXPECT_EQ(count("PUNCHES"), 6'000);

    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2001, 1, 1), QDate(2004, 12, 31)), 6'000);
    EXPECT_EQ(everyPunch(), before);
    EXPECT_EQ(count("PUNCHES"), 0);
    for (const char* table : {"PUNCH2001", "PUNCH2002", "PUNCH2003", "PUNCH2004"})
        EXPECT_EQ(count(table), 3'000) << table;
}

TEST_F(PunchArchiveProcessesTest, AStationPunchingDuringALargeArchiveRunWaitsAndSucceeds) {
    // Large enough for several batches, small enough that the archive's write
    // lock stays well inside the station's busy timeout on a loaded machine.
    addPunches(40'000, at(2002, 1, 1));
    QProcess station;
    support::startStationPeer(station, {database->path(), "11", "Cutting", "loop", "E1",
                                        "Adams, Ann", "40", "Cut panels", "5"});
    // Archive once the station is punching.
    for (int wait = 0; wait < 600 && count("PUNCHES WHERE FEMPLOYEE = 'E1'") == 0; ++wait)
        QThread::msleep(50);
    ASSERT_GT(count("PUNCHES WHERE FEMPLOYEE = 'E1'"), 0);

    EXPECT_EQ(run(PunchArchiveRun::Archive, QDate(2002, 1, 1), QDate(2002, 12, 31)), 40'000);
    support::expectCleanExit(station);
    // Every punch of the station went through its confirmation, and stays:
    // J100 is still in INFO.
    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = 'E1' AND FJOB = 'J100'"), 80);
    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = 'E1' AND FCLEARED = 0"), 0);
    EXPECT_EQ(count("PUNCH2002"), 40'000);
}

}  // namespace
