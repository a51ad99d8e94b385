/*
 * Tests the assembly station's punch screen through VariantTest. A punch-out with units and ticked
 * problem boxes goes through the Confirm window and is stored as a cleared Clock Out row in
 * PUNCHES, with one trouble flag per box. A punch-in stores no problems, and in supervisor mode an
 * employee clocked in elsewhere gets both questions. Tests set up rows with addOpenPunch, drive
 * the punchin window by object name, and queue the expected dialogs before the click that raises
 * them.
 */
#include <QCheckBox>
#include <QLabel>

#include "VariantFixture.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "station-variants/assembly/AssemblyProgram.h"

namespace {

using varianttest::VariantTest;

class AssemblyTest : public VariantTest {
protected:
    // Gives the fixture the assembly program to start.
    station::StationProgram& program() override { return m_program; }
    // Reads one field of the punch whose FINOUT equals m_lastPunch; a NULL field reads as false.
    bool flag(const QString& field) {
        return nullToDefault(value("SELECT " + field + " FROM PUNCHES WHERE FINOUT = ?",
                                   {db::Value(m_lastPunch)}),
                             db::Value::fromBool(false))
            .toBool();
    }
    assembly::AssemblyProgram m_program;
    // Selects which punch flag() reads; the punch-in test switches it to Clock In.
    QString m_lastPunch = "Clock Out";
};

// One combination of the four problem boxes; name is the test-name suffix and what PrintTo prints.
struct FlagCase {
    const char* name;
    bool badCuts, missing, machine, badFabric;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class AssemblyFlagsTest : public AssemblyTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(AssemblyFlagsTest, TickedProblemsLandInTroubleFieldsAsMapped) {
    const FlagCase& c = GetParam();
    startMain();
    addOpenPunch("E1", "J100", 1, "Assembly");
    chooseEmployee("Adams, Ann", "E1");
    // OptOut makes this a punch-out, which enables the problem boxes and the units.
    ASSERT_TRUE(support::click(punchin(), "OptOut"));
    ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Assembled"));
    ASSERT_TRUE(support::setText(punchin(), "TxtUnits", "3"));
    const std::pair<const char*, bool> boxes[] = {{"ChkBadcuts", c.badCuts},
                                                  {"ChkMissing", c.missing},
                                                  {"ChkMachine", c.machine},
                                                  {"ChkBadfab", c.badFabric}};
    // Only the ticked boxes are clicked, since each starts unticked.
    for (const auto& [box, ticked] : boxes) {
        if (ticked) {
            ASSERT_TRUE(support::click(punchin(), box));
        }
    }

    const auto text = [](bool b) { return QString(b ? "True" : "False"); };
    // Confirm echoes each box as True or False, plus the units, before OK saves.
    dialogs->expectModal("Confirm", [&](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "LblBadcuts"), text(c.badCuts));
        EXPECT_EQ(support::textOf(w, "LblMissing"), text(c.missing));
        EXPECT_EQ(support::textOf(w, "LblMachine"), text(c.machine));
        EXPECT_EQ(support::textOf(w, "LblBadfabric"), text(c.badFabric));
        EXPECT_EQ(support::textOf(w, "LblUnits"), "3");
        support::click(w, "CmdOk");
    });
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));

    // Boxes map in order: bad cuts to FTROUBLE1, missing to 2, machine to 3, bad fabric to 4.
    EXPECT_EQ(flag("FTROUBLE1"), c.badCuts);
    EXPECT_EQ(flag("FTROUBLE2"), c.missing);
    EXPECT_EQ(flag("FTROUBLE3"), c.machine);
    EXPECT_EQ(flag("FTROUBLE4"), c.badFabric);
    // The clock-out carries the 3 units in FAITEMS, leaves FBITEMS NULL and is stored cleared.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FAITEMS = 3 AND FBITEMS IS NULL AND "
                    "FSTATIONTYPE = 'Assembly' AND FJOBBABBLE = 'Assembled' AND FCLEARED = ?",
                    {db::Value::fromBool(true)}),
              1);
    // No uncleared punch remains, so the open punch-in was closed as well.
    EXPECT_EQ(count("PUNCHES WHERE FCLEARED = ?", {db::Value::fromBool(false)}), 0);
    // clear unticks the problems for the next punch.
    for (const auto& [box, ticked] : boxes)
        EXPECT_FALSE(support::find<QCheckBox>(punchin(), box)->isChecked()) << box;
}

// Two disjoint pairs, all and none: each box is seen both ticked and unticked.
const FlagCase kFlagCases[] = {
    {"BadCutsAndBadFabric", true, false, false, true},
    {"MissingAndMachine", false, true, true, false},
    {"All", true, true, true, true},
    {"None", false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Flags, AssemblyFlagsTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssemblyTest, APunchInStoresNoProblemsWhateverTheBoxesShow) {
    startMain();
    chooseEmployee("Baker, Bob", "E2");
    // Disabled at Punch In, but they keep ticks made before.
    auto* badCuts = support::find<QCheckBox>(punchin(), "ChkBadcuts");
    EXPECT_FALSE(badCuts->isEnabled());
    // Code can still check a disabled box; the punch-in must not store that tick.
    badCuts->setChecked(true);
    ASSERT_TRUE(support::choose(punchin(), "CmbJob", "J100"));
    // At Punch In, Confirm hides the problem and units labels.
    dialogs->expectModal("Confirm", [](QWidget& w) {
        EXPECT_FALSE(support::find<QLabel>(w, "LblBadcuts")->isVisible());
        EXPECT_FALSE(support::find<QLabel>(w, "LblUnits")->isVisible());
        support::click(w, "CmdOk");
    });
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));

    // The new row is a punch-in, so flag() must read that one.
    m_lastPunch = "Clock In";
    for (const char* field : {"FTROUBLE1", "FTROUBLE2", "FTROUBLE3", "FTROUBLE4"})
        EXPECT_FALSE(flag(field)) << field;
    // The punch-in stays open (not cleared), with no item count.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock In' AND FSTATIONTYPE = 'Assembly' AND "
                    "FCLEARED = ? AND FAITEMS IS NULL",
                    {db::Value::fromBool(false)}),
              1);
}

TEST_F(AssemblyTest, AnotherTypeAtAnotherStationAsksBothQuestionsInSupervisorMode) {
    startMain();
    // E1 has an open Cutting punch at 07:00 and an open Assembly punch at 08:00 on station 2, so
    // both questions fire.
    addOpenPunch("E1", "J200", 2, "Cutting", "2026-01-05 07:00:00");
    addOpenPunch("E1", "J100", 2, "Assembly", "2026-01-05 08:00:00");
    // Supervisor mode must get past the password first.
    expectSupervisorPassword();
    ASSERT_TRUE(support::click(punchin(), "cmdSupervisor"));
    // Unlike packaging, the station-number question follows the type message.
    dialogs->expectMessage("This employee is clocked in at a different station type.");
    dialogs->expectMessage(
        "This employee is clocked in at another station of the same type.\r"
        "Do you really wish to clock out at this station?",
        ui::Answer::Yes);
    chooseEmployee("Adams, Ann", "E1");
    // Both messages were shown; the difference label appears and the job is taken from the
    // Assembly punch.
    EXPECT_TRUE(dialogs->done());
    EXPECT_TRUE(support::find<QLabel>(punchin(), "lblstationdif")->isVisible());
    EXPECT_EQ(support::textOf(punchin(), "CmbJob"), "J100");

    ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Assembled"));
    ASSERT_TRUE(support::setText(punchin(), "TxtUnits", "2"));
    ASSERT_TRUE(support::setText(punchin(), "TxtDate", "01/05/2026"));
    ASSERT_TRUE(support::setText(punchin(), "TxtTime", "16:00:00"));
    expectConfirmOk();
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));

    // The other station's punch-in is closed and the clock-out carries its number.
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock In' AND FSTATIONTYPE = 'Assembly' AND "
                    "FCLEARED = ?",
                    {db::Value::fromBool(true)}),
              1);
    EXPECT_EQ(count("PUNCHES WHERE FINOUT = 'Clock Out' AND FSTATION = 2 AND FJOB = 'J100' AND "
                    "FSUPERVISOR = ?",
                    {db::Value::fromBool(true)}),
              1);
    // The Cutting punch stays open: only the same-type punch-in is closed.
    EXPECT_EQ(count("PUNCHES WHERE FSTATIONTYPE = 'Cutting' AND FCLEARED = ?",
                    {db::Value::fromBool(false)}),
              1);
}

TEST_F(AssemblyTest, APunchOutWithoutUnitsAsksForThem) {
    startMain();
    addOpenPunch("E1", "J100", 1, "Assembly");
    chooseEmployee("Adams, Ann", "E1");
    ASSERT_TRUE(support::click(punchin(), "OptOut"));
    ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Assembled"));
    dialogs->expectMessage("Please enter Units");
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
    // Without units the save stops at the message; PUNCHES still holds only the open punch-in.
    EXPECT_EQ(count("PUNCHES"), 1);
}

TEST_F(AssemblyTest, APunchInClearedMeanwhileRefusesThePunchOut) {
    startMain();
    addOpenPunch("E1", "J100", 1, "Assembly");
    chooseEmployee("Adams, Ann", "E1");
    ASSERT_TRUE(support::click(punchin(), "OptOut"));
    ASSERT_TRUE(support::choose(punchin(), "CmbDescript", "Assembled"));
    ASSERT_TRUE(support::setText(punchin(), "TxtUnits", "2"));
    expectPunchOutRefused();
    ASSERT_TRUE(support::click(punchin(), "CmdAccept"));
    // After the refusal queued by expectPunchOutRefused, PUNCHES still holds only the one row.
    EXPECT_EQ(count("PUNCHES"), 1);
}

}  // namespace
