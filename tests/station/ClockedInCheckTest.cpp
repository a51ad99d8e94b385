/*
 * Exercises the cutting program's check for employees still clocked in, run at start-up (second
 * argument false) and before exit (true). Each test seeds open punches, scripts the supervisor
 * password and the clock-out prompt through the fixture's dialogs, calls checkClockedIn on the
 * main form, and then counts rows in PUNCHES. Several tests open a second workspace on the same
 * file to lock, clear or delete rows while the prompt is up. These show that the list is read
 * before the password is asked, and that the clock-outs are written together: when one fails, all
 * of them are rolled back.
 */
#include <QPushButton>

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "tests/support/station/StationFixture.h"

namespace {

using support::StationTest;

class ClockedInCheckTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        main = std::make_unique<station::StationMainForm>(program());
    }
    // Three punches belong to this station (Cutting, station 1). One is at another cutting station
    // and one is of another type, so a correct clock-out leaves exactly those two open.
    void seedOpenPunches() {
        addOpenPunch("E2", "J100", 1, "Cutting", "2026-01-05 07:00:00");
        addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 08:00:00");
        addOpenPunch("E1", "J200", 1, "Cutting", "2026-01-05 09:00:00");
        addOpenPunch("E4", "J100", 2);               // another cutting station
        addOpenPunch("E4", "J200", 1, "Packaging");  // another station type
    }
    // Counts uncleared punches of this station only, meaning station 1 of type Cutting.
    long long openHere() {
        return count("PUNCHES WHERE FCLEARED = ? AND FSTATION = 1 AND FSTATIONTYPE = 'Cutting'",
                     {db::Value::fromBool(false)});
    }
    // One line per open punch, so E1 appears twice for its two jobs. E2's punch is the oldest but
    // comes last.
    static inline const QString kQuestion =
        "The following employee(s) is already clocked in.\rE1\rE1\rE2\rDo you wish to clock "
        "them out?";
};

TEST_F(ClockedInCheckTest, NobodyClockedInAtStartAsksNothing) {
    // With no open punches the start-up check returns true and shows nothing. Any unscripted
    // dialog would fail the test.
    EXPECT_TRUE(m_program.checkClockedIn(*main, false));
}

TEST_F(ClockedInCheckTest, StartUpPromptHasNoCancelAndYesClocksOutThisStationOnly) {
    seedOpenPunches();
    dialogs->expectModal("FrmPass", [](QWidget& w) {
        EXPECT_FALSE(support::find<QPushButton>(w, "CmbCancel")->isEnabled());
        support::click(w, "CmbOk");
    });
    dialogs->expectMessage(kQuestion, ui::Answer::Yes);
    EXPECT_TRUE(m_program.checkClockedIn(*main, false));

    EXPECT_EQ(openHere(), 0);
    // Only the other station's punch and the other type's punch remain open.
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 2);
    // Ordered by employee and job, so the three automatic clock-outs can be compared with the
    // expected list one by one.
    db::Recordset rs =
        mainDb.openRecordset("SELECT * FROM PUNCHES WHERE FAUTOLOG = ? ORDER BY FEMPLOYEE, FJOB",
                             db::RecordsetType::Snapshot, {db::Value::fromBool(true)});
    ASSERT_EQ(rs.recordCount(), 3);
    const char* expected[][2] = {{"E1", "J100"}, {"E1", "J200"}, {"E2", "J100"}};
    for (auto& row : expected) {
        EXPECT_EQ(rs["FEMPLOYEE"].toString(), row[0]);
        EXPECT_EQ(rs["FJOB"].toString(), row[1]);
        EXPECT_EQ(rs["FJOBBABBLE"].toString(), "Autolog");
        EXPECT_EQ(rs["FINOUT"].toString(), "Clock Out");
        EXPECT_TRUE(rs["FCLEARED"].toBool());
        EXPECT_EQ(rs["FAITEMS"].toLong(), 0);
        EXPECT_EQ(rs["FSTATION"].toInteger(), 1);
        EXPECT_EQ(rs["FSTATIONTYPE"].toString(), "Cutting");
        // Compared as a value, so FSUPERVISOR must be stored as False rather than null.
        EXPECT_EQ(rs["FSUPERVISOR"], db::Value::fromBool(false));
        rs.moveNext();
    }
}

TEST_F(ClockedInCheckTest, NoLeavesThePunchesOpen) {
    seedOpenPunches();
    expectSupervisorPassword();
    dialogs->expectMessage(kQuestion, ui::Answer::No);
    // On exit, answering No still lets the program close: the check returns true.
    EXPECT_TRUE(m_program.checkClockedIn(*main, true));
    EXPECT_EQ(openHere(), 3);
}

TEST_F(ClockedInCheckTest, ExitAsksThePasswordEvenWithNobodyClockedIn) {
    // On exit Cancel is enabled, unlike at start-up. Cancelling refuses the exit, and a second try
    // with the password allows it.
    dialogs->expectModal("FrmPass", [](QWidget& w) {
        EXPECT_TRUE(support::find<QPushButton>(w, "CmbCancel")->isEnabled());
        support::click(w, "CmbCancel");
    });
    EXPECT_FALSE(m_program.checkClockedIn(*main, true));
    expectSupervisorPassword();
    EXPECT_TRUE(m_program.checkClockedIn(*main, true));
}

TEST_F(ClockedInCheckTest, AFailedClockOutRollsEverythingBack) {
    seedOpenPunches();
    // Another station holds E2's punch-in (the second of three written).
    db::Workspace other("other");
    db::Database file = other.openDatabase(databasePath);
    db::Recordset held = file.openRecordset("SELECT FCLEARED FROM PUNCHES WHERE FEMPLOYEE = 'E2'",
                                            db::RecordsetType::Dynaset);
    // Holding the row in edit mode keeps E2's punch locked against this station's workspace, so
    // E2's clock-out fails after others may have been written.
    held.edit();

    expectSupervisorPassword();
    dialogs->expectMessage(kQuestion, ui::Answer::Yes);
    dialogs->expectMessage(
        "The employee(s) were unable to be clocked out.\rThey will need to be clocked out "
        "manually.");
    EXPECT_FALSE(m_program.checkClockedIn(*main, true));
    // Releases the row and the second workspace before the counts read the file.
    held.cancelUpdate();
    other.close();

    // All three are still open and no autolog row survived, so clock-outs written before the
    // failure were rolled back too.
    EXPECT_EQ(openHere(), 3);
    EXPECT_EQ(count("PUNCHES WHERE FAUTOLOG = ?", {db::Value::fromBool(true)}), 0);
}

TEST_F(ClockedInCheckTest, APunchClearedElsewhereAfterTheListGetsNoSecondClockOut) {
    addOpenPunch("E1", "J100", 1);
    addOpenPunch("E2", "J100", 1);
    // The list is read before the password: clear E1 from the prompt.
    dialogs->expectModal("FrmPass", [](QWidget& w) {
        db::Workspace other("other");
        db::Database file = other.openDatabase(databasePath);
        file.execute("UPDATE PUNCHES SET FCLEARED = ? WHERE FEMPLOYEE = 'E1'",
                     {db::Value::fromBool(true)});
        other.close();
        support::click(w, "CmbOk");
    });
    dialogs->expectMessage(
        "The following employee(s) is already clocked in.\rE1\rE2\rDo you wish to clock them out?",
        ui::Answer::Yes);
    EXPECT_TRUE(m_program.checkClockedIn(*main, false));
    // E1's punch was cleared after the list was read. The prompt still names E1, yet no automatic
    // clock-out is written for it, while E2 still gets one.
    EXPECT_EQ(count("PUNCHES WHERE FAUTOLOG = ? AND FEMPLOYEE = 'E1'", {db::Value::fromBool(true)}),
              0);
    EXPECT_EQ(count("PUNCHES WHERE FAUTOLOG = ? AND FEMPLOYEE = 'E2'", {db::Value::fromBool(true)}),
              1);
}

TEST_F(ClockedInCheckTest, APunchDeletedElsewhereDuringThePromptIsReportedAndRefusesTheExit) {
    addOpenPunch("E1", "J100", 1);
    addOpenPunch("E2", "J100", 1);
    dialogs->expectModal("FrmPass", [](QWidget& w) {
        db::Workspace other("other");
        db::Database file = other.openDatabase(databasePath);
        // Deleting E2's row while the prompt is up makes E2's clock-out fail with an engine error.
        file.execute("DELETE FROM PUNCHES WHERE FEMPLOYEE = 'E2'");
        other.close();
        support::click(w, "CmbOk");
    });
    dialogs->expectMessage({});  // the engine's own description
    // The exit is refused, and E1's clock-out is rolled back with E2's, leaving E1 open and no
    // autolog row.
    EXPECT_FALSE(m_program.checkClockedIn(*main, true));
    EXPECT_EQ(openHere(), 1);
    EXPECT_EQ(count("PUNCHES WHERE FAUTOLOG = ?", {db::Value::fromBool(true)}), 0);
}

// Nobody can be clocked out of punches that cannot be read: the check says
// so, and an exit goes on behind the supervisor password.
TEST_F(ClockedInCheckTest, PunchesThatCannotBeReadAreReportedAndTheExitGoesOn) {
    addOpenPunch("E1", "J100", 1);
    // Every read of PUNCHES now fails, so each call below reports the damaged file.
    database->damageTable("PUNCHES");
    const QString why = "\rThe database file " + databasePath + " is damaged.";
    dialogs->expectMessage("The employees clocked in at this station cannot be read." + why);
    // At start-up the failed read is reported before any password is asked, and the check returns
    // false.
    EXPECT_FALSE(m_program.checkClockedIn(*main, false));
    EXPECT_TRUE(dialogs->done());

    dialogs->expectModal("FrmPass", [](QWidget& w) { support::click(w, "CmbCancel"); });
    EXPECT_FALSE(m_program.checkClockedIn(*main, true)) << "a cancelled password still refuses";
    EXPECT_TRUE(dialogs->done());

    // With the password given, the exit goes on, and the message adds that nobody was clocked out.
    expectSupervisorPassword();
    dialogs->expectMessage(
        "The employees clocked in at this station cannot be read; the program ends without "
        "clocking anyone out." +
        why);
    EXPECT_TRUE(m_program.checkClockedIn(*main, true));
}

}  // namespace
