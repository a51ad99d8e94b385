/*
 * Exercises the packaging station's punch window against the test database. A Punch Out clears the
 * oldest open Punch In, stores first and second cuts, draws split a of J100 down by the first cuts
 * and adds them to item INV1. Missing or out-of-range entries, and saves that fail, store nothing.
 * Each test calls startMain, seeds open punches with addOpenPunch, and queues every expected
 * dialog on dialogs before the click that raises it, because the modal runs inside that click. It
 * then checks the stored rows through count and value.
 */
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "VariantFixture.h"
#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "station-variants/packaging/PackagingProgram.h"

namespace {

using varianttest::VariantTest;

class PackagingTest : public VariantTest {
protected:
    station::StationProgram& program() override { return m_program; }
    // The probe set in ARowHeldDuringTheSaveRollsBackTheWholePunchOut captures that test's locals
    // by reference, so it is removed here before it can fire in a later test.
    void TearDown() override {
        setWriteProbe(nullptr);
        VariantTest::TearDown();
    }

    // Punch Out entries for E1 on J100, as the employee makes them.
    void enterPunchOut(const QString& firsts, const QString& seconds) {
        chooseEmployee("Adams, Ann", "E1");
        ASSERT_TRUE(support::click(punchin(), "OptOut"));
        ASSERT_EQ(support::textOf(punchin(), "CmbJob"), "J100");
        ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Packed"));
        ASSERT_TRUE(support::setText(punchin(), "TxtUnits", firsts));
        ASSERT_TRUE(support::setText(punchin(), "TxtSeconds", seconds));
    }

    // Returns FREM of the given split row of job J100, read straight from the INFO table.
    double rem(const QString& split) {
        return value("SELECT FREM FROM INFO WHERE FNUMBER = 'J100' AND FDUP = ?",
                     {db::Value(split)})
            .toDouble();
    }

    packaging::PackagingProgram m_program;
};

// Worked numbers: 7 first cuts take split a from 1000 to 993 and put 7 into INV1's FITEMS and
// FUSED. The 2 second cuts are stored but draw nothing, and split b stays at 1000.
TEST_F(PackagingTest, PunchOutClearsTheOlderPunchInStoresBothCountsAndDrawsDown) {
    startMain();
    // The later punch is added first, so the 08:00 row being the one cleared shows the oldest is
    // chosen by FTIME, not by insertion order.
    addOpenPunch("E1", "J100", 1, "Packaging", "2026-01-05 09:00:00");
    addOpenPunch("E1", "J100", 1, "Packaging", "2026-01-05 08:00:00");
    enterPunchOut("7", "2");
    dialogs->expectModal("Confirm", [](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "LblEmployee"), "Adams, Ann");
        EXPECT_EQ(support::textOf(w, "LblPunches"), "Clock Out");
        EXPECT_EQ(support::textOf(w, "lblUnitsLabel"), "First Cuts:");
        EXPECT_EQ(support::textOf(w, "LblUnits"), "7");
        EXPECT_EQ(support::textOf(w, "LblSecondslabel"), "Second Cuts:");
        EXPECT_EQ(support::textOf(w, "LblSeconds"), "2");
        EXPECT_TRUE(support::find<QLabel>(w, "LblSeconds")->isVisible());
        EXPECT_FALSE(support::find<QLabel>(w, "LblSupervisor")->isVisible());
        support::click(w, "CmdOk");
    });
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));

    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock In' AND FCLEARED = ? AND FTIME = ?",
                    {db::Value::fromBool(true), db::Value("2026-01-05 08:00:00")}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock In' AND FCLEARED = ? AND FTIME = ?",
                    {db::Value::fromBool(false), db::Value("2026-01-05 09:00:00")}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FCLEARED = ? AND FAITEMS = 7 AND "
                    "FBITEMS = 2 AND FJOBBABBLE = 'Packed' AND FSTATIONTYPE = 'Packaging' AND "
                    "FSTATION = 1 AND FEMPLOYEE = 'E1' AND FJOB = 'J100'",
                    {db::Value::fromBool(true)}),
              1);
    EXPECT_DOUBLE_EQ(rem("a"), 993);
    EXPECT_DOUBLE_EQ(rem("b"), 1000);
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 7);
    EXPECT_DOUBLE_EQ(value("SELECT FUSED FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 7);
    // The window is ready for the next punch.
    EXPECT_EQ(support::find<QComboBox>(punchin(), "CmbEmployee")->currentIndex(), -1);
    EXPECT_EQ(support::textOf(punchin(), "TxtSeconds"), "");
}

// E2 has no open punch, so Punch In is the only direction. The confirmation hides the count and
// description labels, and the row gets NULLs for them.
TEST_F(PackagingTest, PunchInWritesAnOpenRowWithoutCountsAndDrawsNothing) {
    startMain();
    chooseEmployee("Baker, Bob", "E2");
    ASSERT_TRUE(support::choose(punchin(), "CmbJob", "J100"));
    dialogs->expectModal("Confirm", [](QWidget& w) {
        EXPECT_FALSE(support::find<QLabel>(w, "LblUnits")->isVisible());
        EXPECT_FALSE(support::find<QLabel>(w, "LblSeconds")->isVisible());
        EXPECT_FALSE(support::find<QLabel>(w, "LblDescript")->isVisible());
        support::click(w, "CmdOk");
    });
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));

    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = 'E2' AND FINOUT = 'Clock In' AND FCLEARED = ? AND "
                    "FSTATIONTYPE = 'Packaging' AND FAITEMS IS NULL AND FBITEMS IS NULL AND "
                    "FJOBBABBLE IS NULL",
                    {db::Value::fromBool(false)}),
              1);
    EXPECT_DOUBLE_EQ(rem("a"), 1000);
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 0);
}

// One refused entry: name labels the trace, enter fills the window short of one entry, and message
// is the text the refusal must show.
struct MissingEntry {
    const char* name;
    std::function<void()> enter;
    const char* message;
};

TEST_F(PackagingTest, MissingEntriesAreReportedAndNothingIsShownOrStored) {
    startMain();
    addOpenPunch("E1", "J100", 1, "Packaging");
    // Builds a Punch Out entry for E1. A null descript leaves the description unchosen; the
    // pointers are copied into the returned lambda and point at string literals.
    const auto punchOut = [this](const char* descript, const char* firsts, const char* seconds) {
        return [=, this] {
            chooseEmployee("Adams, Ann", "E1");
            support::click(punchin(), "OptOut");
            if (descript) support::choose(punchin(), "CmbDescript", descript);
            support::setText(punchin(), "TxtUnits", firsts);
            support::setText(punchin(), "TxtSeconds", seconds);
        };
    };
    // Each case leaves out exactly one entry. E2 has no open punch, so the job box stays empty for
    // the "job" case.
    const MissingEntry cases[] = {
        {"employee", [] {}, "Please enter Employee"},
        {"job", [this] { chooseEmployee("Baker, Bob", "E2"); }, "Please enter Job"},
        {"description", punchOut(nullptr, "3", "1"), "Please enter a description"},
        {"first cuts", punchOut("Packed", "", "1"), "Please enter Firsts"},
        {"second cuts", punchOut("Packed", "3", ""), "Please enter Seconds"},
    };
    for (const MissingEntry& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the window so entries from the previous case do not carry over.
        punchin().clear();
        c.enter();
        dialogs->expectMessage(c.message);
        ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
        // done() shows the refusal was the only dialog, so no Confirm window opened. The seeded
        // punch is still the only row afterwards.
        EXPECT_TRUE(dialogs->done());
    }
    EXPECT_EQ(count("PUNCHES"), 1);
}

// Counts are stored as whole numbers; one beyond that range is refused at
// Accept, naming its box, rather than failing every save afterwards.
TEST_F(PackagingTest, CountsBeyondTheirFieldAreRefusedAtAccept) {
    // The range is that of a 32-bit signed integer; \r separates the message's lines.
    const QString range = " must be between\r-2,147,483,648 and 2,147,483,647 !";
    struct RangeCase {
        const char* firsts;
        const char* seconds;
        QString message;
        const char* box;
    };
    // Each value is just past the limit: 2147483647.5 by half a unit, and 2147483648 by one.
    const RangeCase cases[] = {
        {"99999999999", "1", "Number of first cuts" + range, "TxtUnits"},
        {"2147483647.5", "1", "Number of first cuts" + range, "TxtUnits"},
        {"3", "2147483648", "Number of second cuts" + range, "TxtSeconds"},
    };
    startMain();
    addOpenPunch("E1", "J100", 1, "Packaging");
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.box);
        punchin().clear();
        enterPunchOut(c.firsts, c.seconds);
        dialogs->expectMessage(c.message);
        ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
        EXPECT_TRUE(dialogs->done());
        // Focus is put on the box that was refused, and the typed texts are left unchanged.
        EXPECT_EQ(punchin().focusWidget(), support::find<QWidget>(punchin(), c.box));
        EXPECT_EQ(support::textOf(punchin(), "TxtUnits"), c.firsts) << "the texts stay as typed";
        EXPECT_EQ(support::textOf(punchin(), "TxtSeconds"), c.seconds);
    }
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_DOUBLE_EQ(rem("a"), 1000);
}

TEST_F(PackagingTest, ARowHeldDuringTheSaveRollsBackTheWholePunchOut) {
    // With only 3 left in split a, the 5 first cuts cannot be drawn from a alone, so the save must
    // go on past a.
    execute("UPDATE INFO SET FREM = 3 WHERE FNUMBER = 'J100' AND FDUP = 'a'");
    // Another user takes the item between the lock test and the save, after
    // the first split has been drawn down.
    db::Workspace other("Supervisor");
    db::Database otherDb = other.openDatabase(databasePath);
    db::Recordset held;
    // Fires at the "packaging.split" write point, once a split has been drawn down. It locks INV1
    // from a second workspace; the isOpen check makes the lock happen only once.
    setWriteProbe([&](const char* point) {
        if (QString(point) != "packaging.split" || held.isOpen()) return;
        held = otherDb.openRecordset("SELECT * FROM INVENTORY WHERE FINVID = 'INV1'");
        held.edit();
    });
    startMain();
    addOpenPunch("E1", "J100", 1, "Packaging");
    enterPunchOut("5", "0");
    // The failed save leaves Confirm open with an error message, and Cancel then ends the punch
    // out.
    dialogs->expectModal("Confirm", [this](QWidget& w) {
        dialogs->expectMessage("An error occurred while saving information.\rPlease try again.");
        support::click(w, "CmdOk");
        EXPECT_TRUE(w.isVisible());
        support::click(w, "CmdCancel");
    });
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
    // The lock is released only after Accept returns, so the whole save ran against the held row.
    held.cancelUpdate();
    held.close();
    other.close();

    // Everything is rolled back: the Punch In stays open, split a is back at 3, no split is
    // finished, and INV1 has no items.
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 1);
    EXPECT_DOUBLE_EQ(rem("a"), 3);
    EXPECT_DOUBLE_EQ(rem("b"), 1000);
    EXPECT_EQ(count("INFO WHERE FFINISH = ?", {db::Value::fromBool(true)}), 0);
    EXPECT_DOUBLE_EQ(value("SELECT FITEMS FROM INVENTORY WHERE FINVID = 'INV1'").toDouble(), 0);
}

TEST_F(PackagingTest, APunchInClearedMeanwhileRefusesThePunchOut) {
    startMain();
    addOpenPunch("E1", "J100", 1, "Packaging");
    enterPunchOut("5", "0");
    // The fixture's expectation handles the refusal. Afterwards only the seeded row exists and
    // split a is not drawn down.
    expectPunchOutRefused();
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_DOUBLE_EQ(rem("a"), 1000);
}

// The open punch is at a cutting station. In supervisor mode it is reported once, and the
// station-difference label stays hidden.
TEST_F(PackagingTest, AnotherStationTypeIsReportedWithoutTheStationQuestion) {
    startMain();
    addOpenPunch("E1", "J200", 2, "Cutting");
    expectSupervisorPassword();
    ASSERT_TRUE(support::click(punchin(), "cmdSupervisor"));
    // In supervisor mode the employee is taken; an open punch of another
    // type never asks about its station number here.
    dialogs->expectMessage("This employee is clocked in at a different station type.");
    chooseEmployee("Adams, Ann", "E1");
    EXPECT_TRUE(dialogs->done());
    EXPECT_FALSE(support::find<QLabel>(punchin(), "lblstationdif")->isVisible());
}

// E1 is open at packaging stations 2 (07:00) and 1 (08:00). Answering Yes lets the punch out go to
// station 2's older punch, on job J200.
TEST_F(PackagingTest, ClockingOutAtAnotherStationNumberClosesThatStationsPunchIn) {
    startMain();
    addOpenPunch("E1", "J200", 2, "Packaging", "2026-01-05 07:00:00");
    addOpenPunch("E1", "J100", 1, "Packaging", "2026-01-05 08:00:00");
    dialogs->expectMessage(
        "This employee is clocked in at another station of the same type.\r"
        "Do you really wish to clock out at this station?",
        ui::Answer::Yes);
    chooseEmployee("Adams, Ann", "E1");
    EXPECT_TRUE(support::find<QLabel>(punchin(), "lblstationdif")->isVisible());
    // The open packaging jobs of any station, oldest first.
    auto* jobs = support::find<QComboBox>(punchin(), "CmbJob");
    // Both open packaging jobs are offered, oldest first, and the oldest, J200, is preselected.
    ASSERT_EQ(jobs->count(), 2);
    EXPECT_EQ(jobs->itemText(1), "J100");
    EXPECT_EQ(jobs->currentText(), "J200");
    ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Packed"));
    ASSERT_TRUE(support::setText(punchin(), "TxtUnits", "4"));
    ASSERT_TRUE(support::setText(punchin(), "TxtSeconds", "0"));
    expectConfirmOk();
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));

    // Only station 2's Punch In is cleared. Station 1's stays open, and the Clock Out row records
    // station 2 and J200.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock In' AND FSTATION = 2 AND FCLEARED = ?",
                    {db::Value::fromBool(true)}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock In' AND FSTATION = 1 AND FCLEARED = ?",
                    {db::Value::fromBool(false)}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FSTATION = 2 AND FJOB = 'J200'"), 1);
    // The 4 first cuts are drawn from J200's row.
    EXPECT_DOUBLE_EQ(value("SELECT FREM FROM INFO WHERE FNUMBER = 'J200'").toDouble(), 46);
}

TEST_F(PackagingTest, SecondCutsAreEnabledOnlyForAPunchOut) {
    startMain();
    addOpenPunch("E1", "J100", 1, "Packaging");
    // TxtSeconds stays disabled until Punch Out is chosen, even while an open punch exists.
    EXPECT_FALSE(support::find<QWidget>(punchin(), "TxtSeconds")->isEnabled());
    chooseEmployee("Adams, Ann", "E1");
    ASSERT_TRUE(support::click(punchin(), "OptOut"));
    EXPECT_TRUE(support::find<QWidget>(punchin(), "TxtSeconds")->isEnabled());
    EXPECT_TRUE(support::find<QWidget>(punchin(), "LblSeconds")->isEnabled());
}

}  // namespace
