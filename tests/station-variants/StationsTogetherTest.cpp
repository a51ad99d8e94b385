/*
 * Runs the packaging, assembly and cutting station programs against one seeded database file at
 * the same station number, and checks that they neither lose punches nor list each other's open
 * punches. The fixture's program() gives the packaging program to the base fixture. The assembly
 * and cutting programs are kept as members so the second test can run each one's start-up check
 * directly. The first test drives peer processes started with startStationPeer and then reads the
 * shared file. The second writes open punches straight into the file and builds a main form for
 * each program in turn.
 */
#include <tuple>

#include <QProcess>

#include "VariantFixture.h"
#include "core/ProcessValues.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station/cutting/CuttingProgram.h"

namespace {

using varianttest::VariantTest;

class StationsTogetherTest : public VariantTest {
protected:
    station::StationProgram& program() override { return m_packaging; }

    packaging::PackagingProgram m_packaging;
    assembly::AssemblyProgram m_assembly;
    cutting::CuttingProgram m_cutting;
};

// The three station programs at station number 1 of one file, each in a
// process of its own, punching in and out at the same time.
TEST_F(StationsTogetherTest, ThreeStationTypesOnOneFileLoseNoPunch) {
    // Every count below is a multiple of this. For example, 40 rounds give 6 × 40 = 240 punch rows
    // across the three employees.
    constexpr int kRounds = 40;
    QProcess packagingPeer, assemblyPeer, cuttingPeer;
    const QString rounds = QString::number(kRounds);
    // After the database path the peer takes the station number, the station type, the mode, the
    // employee id and name, the round count, the work description and the units. The same "Packed"
    // description and 1 unit go to all three types.
    for (const auto& [peer, type, id, name] :
         {std::tuple{&packagingPeer, "Packaging", "E1", "Adams, Ann"},
          std::tuple{&assemblyPeer, "Assembly", "E2", "Baker, Bob"},
          std::tuple{&cuttingPeer, "Cutting", "E3", "Cole, Cy"}})
        varianttest::startStationPeer(
            *peer, {databasePath, "1", type, "loop", id, name, rounds, "Packed", "1"});
    // All three peers are started before any is awaited, so they punch concurrently.
    varianttest::expectCleanExit(packagingPeer);
    varianttest::expectCleanExit(assemblyPeer);
    varianttest::expectCleanExit(cuttingPeer);

    const std::pair<const char*, const char*> stations[] = {
        {"E1", "Packaging"}, {"E2", "Assembly"}, {"E3", "Cutting"}};
    for (const auto& [id, type] : stations) {
        SCOPED_TRACE(type);
        // Every clock-in must end cleared, so each clock-out found and closed its own type's
        // punch-in even though the other types were writing at the same station number.
        EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = ? AND FSTATIONTYPE = ? AND FINOUT = "
                        "'Clock In' AND FCLEARED = ?",
                        {db::Value(id), db::Value(type), db::Value::fromBool(true)}),
                  kRounds);
        // A units argument of 1 shows up as FAITEMS = 1 on every clock-out.
        EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = ? AND FSTATIONTYPE = ? AND FINOUT = "
                        "'Clock Out' AND FAITEMS = 1",
                        {db::Value(id), db::Value(type)}),
                  kRounds);
    }
    // Nothing was written to PUNCHES beyond one clock-in and one clock-out per round for each of
    // the three types.
    EXPECT_EQ(count("PUNCHES"), 6 * kRounds);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    // Every packed unit was drawn down exactly once.
    EXPECT_DOUBLE_EQ(
        value("SELECT FREM FROM INFO WHERE FNUMBER = 'J100' AND FDUP = 'a'").toDouble(),
        1000 - kRounds);
    // Stock and usage of INV1 both start at 0 in the seed, so each ends at exactly one per round.
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(),
                     kRounds);
    EXPECT_DOUBLE_EQ(value("SELECT FUSED FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(),
                     kRounds);
    // Only the cutting peer writes to CUTS.
    EXPECT_EQ(count("CUTS WHERE FEMPLOYEE = 'E3'"), kRounds);
    // Exactly kRounds rows carry FTROUBLE3 across all three types together.
    EXPECT_EQ(count("PUNCHES WHERE FTROUBLE3 = ?", {db::Value::fromBool(true)}), kRounds);
}

// One open punch of each type at the same station number: each program's
// check lists only its own.
TEST_F(StationsTogetherTest, EachStationsCheckSeesOnlyItsOwnType) {
    // The three punches differ only in station type and employee. A check that filtered on station
    // number alone would list all three ids in every prompt.
    addOpenPunch("E1", "J100", 1, "Packaging");
    addOpenPunch("E2", "J100", 1, "Assembly");
    addOpenPunch("E3", "J100", 1, "Cutting");
    const std::pair<station::StationProgram*, const char*> checks[] = {
        {&m_packaging, "E1"}, {&m_assembly, "E2"}, {&m_cutting, "E3"}};
    for (const auto& [station, id] : checks) {
        SCOPED_TRACE(station->stationType().toStdString());
        station::StationMainForm window(*station);
        expectSupervisorPassword();
        // The prompt must name just this program's own employee. An extra id would not match the
        // scripted text, and the test would fail.
        dialogs->expectMessage(QString("The following employee(s) is already clocked in.\r") + id +
                                   "\rDo you wish to clock them out?",
                               ui::Answer::No);
        // At start-up, answering No leaves the punches open and the check still returns true.
        EXPECT_TRUE(station->checkClockedIn(window, false));
        EXPECT_TRUE(dialogs->done());
    }
    // Every answer was No, so all three open punches remain.
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 3);
}

}  // namespace
