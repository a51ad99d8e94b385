/*
 * Runs cutting stations in separate processes against one database file. It checks that
 * simultaneous punching loses no rows and that a station killed mid-transaction leaves nothing
 * half written. startPeer puts the file path, the station number and the type Cutting in front of
 * each peer's arguments. The test waits for the peers and then counts PUNCHES and CUTS rows
 * through its own connection.
 */
#include <QProcess>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "tests/support/station/StationFixture.h"

namespace {

using support::expectCleanExit;
using support::StationTest;

class ConcurrencyTest : public StationTest {
protected:
    // A second cutting station at station number `station`.
    void startPeer(QProcess& peer, const QString& station, const QStringList& args) {
        support::startStationPeer(peer, QStringList{databasePath, station, "Cutting"} + args);
    }
};

TEST_F(ConcurrencyTest, TwoStationsPunchingAtOnceLoseNoPunch) {
    constexpr int kRounds = 100;
    QProcess first, second;
    const QString rounds = QString::number(kRounds);
    // Distinct station numbers and employees, so each peer's clock-outs can only clear its own
    // punch-ins.
    startPeer(first, "11", {"loop", "E1", "Adams, Ann", rounds, "Cut panels", "5"});
    startPeer(second, "12", {"loop", "E2", "Baker, Bob", rounds, "Cut panels", "5"});
    expectCleanExit(first);
    expectCleanExit(second);

    for (const char* id : {"E1", "E2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = ? AND FINOUT = 'Clock In' AND FCLEARED = ?",
                        {db::Value(id), db::Value::fromBool(true)}),
                  kRounds);
        EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = ? AND FINOUT = 'Clock Out'", {db::Value(id)}),
                  kRounds);
        EXPECT_EQ(count("CUTS WHERE FEMPLOYEE = ?", {db::Value(id)}), kRounds);
    }
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
}

TEST_F(ConcurrencyTest, AStationKilledInsideTheConfirmationLeavesNoHalfPunch) {
    // Gives the hanging peer a punch-in at its own station number to clear.
    addOpenPunch("E1", "J100", 11);
    QProcess peer;
    startPeer(peer, "11", {"hang", "E1", "Adams, Ann"});
    // The peer reports once its transaction holds the punch-in cleared, the
    // clock-out row and the first cut.
    QByteArray said;
    // Reads output until the peer reports it is inside, or until a 60-second wait brings nothing
    // to read.
    while (!said.contains("inside") && peer.waitForReadyRead(60'000))
        said += peer.readAllStandardOutput();
    ASSERT_TRUE(said.contains("inside")) << peer.readAllStandardError().toStdString();
    // Killing the process inside the transaction must discard the cleared punch-in, the clock-out
    // row and the cut.
    peer.kill();
    ASSERT_TRUE(peer.waitForFinished());

    // Only the seeded punch remains, and it is still uncleared.
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 1);
    EXPECT_EQ(count("CUTS"), 0);

    // The file and the row are free again: the station can punch out.
    QProcess again;
    startPeer(again, "14", {"loop", "E4", "Dunn, Dora", "1", "Cut panels", "5"});
    expectCleanExit(again);
    // The seeded punch plus this peer's clock-in and clock-out make 3 rows.
    EXPECT_EQ(count("PUNCHES"), 3);
}

}  // namespace
