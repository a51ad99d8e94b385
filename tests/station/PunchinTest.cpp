/*
 * Tests the punch in/out window. It checks what the employee, job, description and material lists
 * offer, and the checks when an employee has open punches at this station, another station type or
 * another station number. Further tests cover the order in which Accept validates entries,
 * material-line navigation with its number boxes, supervisor mode, and reporting of failed reads.
 * Most tests add open punches first, then queue the supervisor password and the start-up clock-out
 * question, usually answered No. They then start the main form and drive the window by control
 * name, queuing each expected message just before the click or choice that raises it.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/MaterialLines.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Beep.h"
#include "tests/support/station/StationFixture.h"

namespace {

using support::entry;
using support::StationTest;

class PunchinTest : public StationTest {
protected:
    // Reads every entry of a combo box in list order, so tests compare both contents and order.
    QStringList items(const char* name) {
        QStringList list;
        auto* box = support::find<QComboBox>(punchin(), name);
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        return list;
    }
    bool enabled(const char* name) { return support::find<QWidget>(punchin(), name)->isEnabled(); }
    // isHidden reports the widget's own hidden flag, so the check holds even when the window
    // itself is not on screen.
    bool shown(const char* name) { return !support::find<QWidget>(punchin(), name)->isHidden(); }
    // Tabs into the box (leaving the one before it) and types the number.
    void enterNumber(const char* name, const QString& text) {
        auto* box = support::find<QLineEdit>(punchin(), name);
        box->setFocus(Qt::TabFocusReason);
        // Stops the helper if focus did not move, as happens when the box is disabled.
        ASSERT_EQ(QApplication::focusWidget(), box);
        support::setText(punchin(), name, text);
    }
};

TEST_F(PunchinTest, LoadListsActiveEmployeesAndUnfinishedJobsWithPunchInSelected) {
    startMain();
    // support::entry builds each list text from the employee's name and code, and the list order
    // is checked as well.
    EXPECT_EQ(items("CmbEmployee"),
              (QStringList{entry("Adams, Ann", "E1"), entry("Baker, Bob", "E2"),
                           entry("Dunn, Dora", "E4")}));
    EXPECT_EQ(items("CmbDescript"), (QStringList{"Cut panels", "Sew O'Hara's order"}));
    EXPECT_EQ(items("CmbJob"), (QStringList{"J100", "J200", "J400"}));
    // No job is preselected.
    EXPECT_EQ(support::find<QComboBox>(punchin(), "CmbJob")->currentIndex(), -1);
    EXPECT_TRUE(support::find<QRadioButton>(punchin(), "OptIn")->isChecked());
    // Date, time, warning and station-difference controls stay hidden outside supervisor mode.
    for (const char* name :
         {"TxtDate", "TxtTime", "LblDate", "LblTime", "LblWarning", "lblstationdif"})
        EXPECT_FALSE(shown(name)) << name;
    // The cut details stay disabled until Punch Out is chosen for a job.
    for (const char* name :
         {"TxtUnits", "CmbDescript", "CmbMaterial", "TxtUnitsply", "CmdAdd", "CmdDelete"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(punchin().windowTitle(), "Punch In/Out");
}

TEST_F(PunchinTest, EmployeeWithoutOpenPunchFallsBackToPunchIn) {
    // The open punch at this station makes start-up ask to clock it out; answering No keeps it
    // open.
    addOpenPunch("E1", "J100", 1);
    expectSupervisorPassword();
    dialogs->expectMessage({}, ui::Answer::No);
    startMain();
    // Choosing the employee leaves Punch In selected. Punch Out then offers only the open job and
    // enables the cut fields.
    chooseEmployee("Adams, Ann", "E1");
    EXPECT_TRUE(support::find<QRadioButton>(punchin(), "OptIn")->isChecked());
    support::click(punchin(), "OptOut");
    EXPECT_EQ(items("CmbJob"), QStringList{"J100"});
    EXPECT_TRUE(enabled("TxtUnits"));
    EXPECT_TRUE(enabled("CmbMaterial"));

    // An employee with no open punch resets the window to Punch In, with the full job list and the
    // cut fields disabled.
    chooseEmployee("Baker, Bob", "E2");
    EXPECT_TRUE(support::find<QRadioButton>(punchin(), "OptIn")->isChecked());
    EXPECT_EQ(items("CmbJob"), (QStringList{"J100", "J200", "J400"}));
    EXPECT_FALSE(enabled("TxtUnits"));
    EXPECT_FALSE(enabled("CmbMaterial"));
}

TEST_F(PunchinTest, EmployeeClockedInAtAnotherStationType) {
    // E2 has an open Packaging punch and a newer Cutting punch at station 1.
    addOpenPunch("E2", "J100", 1, "Packaging");
    addOpenPunch("E2", "J200", 1, "Cutting", "2026-01-05 09:00:00");
    expectSupervisorPassword();
    dialogs->expectMessage({}, ui::Answer::No);
    startMain();
    // Outside supervisor mode the employee cannot be chosen, although a
    // newer cutting punch is open.
    dialogs->expectMessage("This employee is clocked in at a different station type.");
    chooseEmployee("Baker, Bob", "E2");
    EXPECT_EQ(support::find<QComboBox>(punchin(), "CmbEmployee")->currentIndex(), -1);
    EXPECT_TRUE(support::find<QRadioButton>(punchin(), "OptIn")->isChecked());

    // In supervisor mode the message is shown and the window goes on.
    expectSupervisorPassword();
    // In supervisor mode the choice stands after the same message, and Punch Out lists only the
    // Cutting job J200.
    support::click(punchin(), "cmdSupervisor");
    dialogs->expectMessage("This employee is clocked in at a different station type.");
    chooseEmployee("Baker, Bob", "E2");
    EXPECT_EQ(support::textOf(punchin(), "CmbEmployee"), entry("Baker, Bob", "E2"));
    support::click(punchin(), "OptOut");
    EXPECT_EQ(items("CmbJob"), QStringList{"J200"});
}

TEST_F(PunchinTest, OtherStationNumberAskedAndNoClearsTheChoice) {
    // A punch at station 2 of the same type raises the question. No clears the employee, and the
    // station-difference label stays hidden.
    addOpenPunch("E2", "J100", 2);
    startMain();
    dialogs->expectMessage(
        "This employee is clocked in at another station of the same type.\r"
        "Do you really wish to clock out at this station?",
        ui::Answer::No);
    chooseEmployee("Baker, Bob", "E2");
    EXPECT_EQ(support::find<QComboBox>(punchin(), "CmbEmployee")->currentIndex(), -1);
    EXPECT_FALSE(shown("lblstationdif"));
}

TEST_F(PunchinTest, PunchOutListsOpenJobsHereAndLoadsTheBillOfMaterials) {
    addOpenPunch("E1", "J100", 1);
    addOpenPunch("E1", "J100", 1, "Cutting", "2026-01-05 09:00:00");
    addOpenPunch("E1", "J200", 2, "Cutting", "2026-01-05 10:00:00");
    expectSupervisorPassword();
    // Start-up lists E1 once for each of the two punches at this station; the station-2 punch does
    // not add a third.
    dialogs->expectMessage(
        "The following employee(s) is already clocked in.\rE1\rE1\rDo you wish to clock them "
        "out?",
        ui::Answer::No);
    startMain();
    chooseEmployee("Adams, Ann", "E1");
    support::click(punchin(), "OptOut");
    // A job opened twice is listed twice; the other station's job is not.
    EXPECT_EQ(items("CmbJob"), (QStringList{"J100", "J100"}));
    EXPECT_EQ(support::textOf(punchin(), "CmbJob"), "J100");
    // kNoMaterial heads the materials list and is the first selection.
    EXPECT_EQ(items("CmbMaterial"), (QStringList{kNoMaterial, "Denim", "Lining", "Thread"}));
    EXPECT_EQ(support::textOf(punchin(), "CmbMaterial"), kNoMaterial);
}

// Accept checks, in order, employee, job, description and units, then date and time in supervisor
// mode. Each failure shows its message and writes nothing, so PUNCHES still holds only the punch
// added first.
TEST_F(PunchinTest, AcceptChecksEachEntryInOrder) {
    addOpenPunch("E1", "J100", 1);
    // Pressing Ok without typing passes the prompt in this test.
    dialogs->expectModal("FrmPass", [](QWidget& w) { support::click(w, "CmbOk"); });
    dialogs->expectMessage(
        "The following employee(s) is already clocked in.\rE1\rDo you wish to clock them out?",
        ui::Answer::No);
    startMain();

    dialogs->expectMessage("Please enter Employee");
    support::click(punchin(), "CmdAccept");

    chooseEmployee("Adams, Ann", "E1");
    dialogs->expectMessage("Please enter Job");
    support::click(punchin(), "CmdAccept");

    support::click(punchin(), "OptOut");
    EXPECT_EQ(support::textOf(punchin(), "CmbJob"), "J100");
    support::choose(punchin(), "CmbMaterial", "Denim");
    dialogs->expectMessage("Please enter a description");
    support::click(punchin(), "CmdAccept");
    // A missing description also puts focus on its box.
    EXPECT_EQ(QApplication::focusWidget(), support::find<QWidget>(punchin(), "CmbDescript"));

    support::choose(punchin(), "CmbDescript", "Cut panels");
    dialogs->expectMessage("Please enter Units");
    support::click(punchin(), "CmdAccept");

    support::setText(punchin(), "TxtUnits", "3");
    expectSupervisorPassword();
    support::click(punchin(), "cmdSupervisor");
    dialogs->expectMessage("Please enter Date");
    support::click(punchin(), "CmdAccept");
    // A date alone is not enough; the time is asked for next.
    support::setText(punchin(), "TxtDate", "03/04/2002");
    dialogs->expectMessage("Please enter Time");
    support::click(punchin(), "CmdAccept");
    EXPECT_EQ(count("PUNCHES"), 1);
}

TEST_F(PunchinTest, LineWithoutMaterialIsRefusedAndShown) {
    addOpenPunch("E1", "J100", 1);
    expectSupervisorPassword();
    dialogs->expectMessage({}, ui::Answer::No);
    startMain();
    chooseEmployee("Adams, Ann", "E1");
    support::click(punchin(), "OptOut");
    EXPECT_EQ(items("CmbMaterial"), (QStringList{kNoMaterial, "Denim", "Lining", "Thread"}));
    support::choose(punchin(), "CmbMaterial", "Denim");
    support::click(punchin(), "CmdAdd");
    support::click(punchin(), "CmdAdd");
    support::choose(punchin(), "CmbMaterial", "Thread");
    support::choose(punchin(), "CmbDescript", "Cut panels");
    support::setText(punchin(), "TxtUnits", "4");

    dialogs->expectMessage("You must enter a material for this cut.");
    support::click(punchin(), "CmdAccept");
    EXPECT_EQ(punchin().materialLines().current(), 1);
    EXPECT_EQ(support::textOf(punchin(), "CmbMaterial"), kNoMaterial);
    EXPECT_EQ(count("PUNCHES"), 1);
    EXPECT_EQ(count("CUTS"), 0);
}

TEST_F(PunchinTest, MaterialLineNavigationAndNumberBoxes) {
    addOpenPunch("E1", "J100", 1);
    addOpenPunch("E1", "J400", 1, "Cutting", "2026-01-05 09:00:00");
    expectSupervisorPassword();
    dialogs->expectMessage({}, ui::Answer::No);
    startMain();
    chooseEmployee("Adams, Ann", "E1");
    support::click(punchin(), "OptOut");
    EXPECT_FALSE(enabled("CmdDelete"));
    EXPECT_TRUE(enabled("CmdAdd"));

    support::choose(punchin(), "CmbMaterial", "Denim");
    enterNumber("TxtUnitsply", "2");
    enterNumber("TxtInchesply", "60.5");
    support::click(punchin(), "CmdNext");  // one line: stays on line 0, value stored
    EXPECT_EQ(punchin().materialLines().lines()[0].inchesPerPly, 60.5f);
    EXPECT_EQ(punchin().materialLines().lines()[0].unitsPerPly, 2.0f);

    // Add starts a new line with zeroed numbers and enables Delete.
    support::click(punchin(), "CmdAdd");
    EXPECT_TRUE(enabled("CmdDelete"));
    EXPECT_EQ(support::textOf(punchin(), "TxtUnitsply"), "0");
    support::choose(punchin(), "CmbMaterial", "Lining");
    support::click(punchin(), "CmdPrev");
    EXPECT_EQ(support::textOf(punchin(), "CmbMaterial"), "Denim");
    EXPECT_EQ(support::textOf(punchin(), "TxtInchesply"), "60.5");
    support::click(punchin(), "CmdDelete");
    EXPECT_EQ(support::textOf(punchin(), "CmbMaterial"), "Lining");
    EXPECT_FALSE(enabled("CmdDelete"));

    // A letter is taken back with a beep; an emptied box may not be left.
    const int beeps = ui::beepCount();
    auto* box = support::find<QLineEdit>(punchin(), "TxtTotalply");
    box->setFocus();
    box->selectAll();
    // Typing "7x" into the selected box keeps the 7 and beeps once for the x.
    support::typeText(*box, "7x");
    EXPECT_EQ(box->text(), "7");
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    support::setText(punchin(), "TxtTotalply", "");
    dialogs->expectMessage("Total Ply cannot be left blank");
    // Leaving the empty box through Next shows the message and returns focus to the box.
    support::click(punchin(), "CmdNext");
    EXPECT_EQ(QApplication::focusWidget(), box);
    // A value beyond single precision is refused as a whole.
    support::setText(punchin(), "TxtTotalply", "1e39");
    dialogs->expectMessage("Total Ply must be between\r-3.402823E+38 and 3.402823E+38");
    support::click(punchin(), "CmdNext");
    // The refused value leaves the stored total ply at 0.
    EXPECT_EQ(punchin().materialLines().lines()[0].totalPly, 0.0f);

    // Choosing another job at Punch Out resets the lines.
    support::setText(punchin(), "TxtTotalply", "3");
    support::click(punchin(), "CmdAdd");
    EXPECT_EQ(punchin().materialLines().count(), 2);
    support::choose(punchin(), "CmbJob", "J400");
    // The new job leaves a single line with no material chosen.
    EXPECT_EQ(punchin().materialLines().count(), 1);
    EXPECT_EQ(support::textOf(punchin(), "CmbMaterial"), kNoMaterial);
}

TEST_F(PunchinTest, JobWithoutBillOfMaterialsCannotBeChosenAtPunchIn) {
    startMain();
    chooseEmployee("Adams, Ann", "E1");
    // The message is matched including its padding spaces. After it is shown, the job choice is
    // undone.
    dialogs->expectMessage(
        "The current job does not have an inventory item specified.\r" + QString(42, ' ') +
        "or\rThe inventory item does not have any materials specified.\r\r" + QString(5, ' ') +
        "This job cannot be selected at the Cutting stations.");
    support::choose(punchin(), "CmbJob", "J200");
    EXPECT_EQ(support::find<QComboBox>(punchin(), "CmbJob")->currentIndex(), -1);
}

TEST_F(PunchinTest, SupervisorModeShowsDateAndTimeAndStaysOn) {
    startMain();
    // Cancelling the prompt leaves supervisor mode off and the date box hidden.
    dialogs->expectModal("FrmPass", [](QWidget& w) { support::click(w, "CmbCancel"); });
    support::click(punchin(), "cmdSupervisor");
    EXPECT_FALSE(punchin().supervisorMode());
    EXPECT_FALSE(shown("TxtDate"));

    expectSupervisorPassword();
    support::click(punchin(), "cmdSupervisor");
    EXPECT_TRUE(punchin().supervisorMode());
    for (const char* name : {"TxtDate", "TxtTime", "LblDate", "LblTime", "LblWarning"})
        EXPECT_TRUE(shown(name)) << name;

    support::click(punchin(), "cmdSupervisor");  // leaving needs no password
    EXPECT_FALSE(punchin().supervisorMode());
    EXPECT_FALSE(shown("LblWarning"));
}

// A read that fails is reported with the engine's description; the window
// keeps running and offers nothing it could not read.
TEST_F(PunchinTest, ReadFailuresAreReportedAndLeaveNothingChosen) {
    startMain();
    auto* employee = support::find<QComboBox>(punchin(), "CmbEmployee");
    auto* job = support::find<QComboBox>(punchin(), "CmbJob");

    // Each table is renamed only around the step whose read it breaks, and restored right after,
    // so later steps read normally.
    execute("ALTER TABLE PUNCHES RENAME TO PUNCHES_GONE");
    dialogs->expectMessage({});
    chooseEmployee("Adams, Ann", "E1");
    // The failed PUNCHES read undoes the employee choice and keeps Punch In.
    EXPECT_EQ(employee->currentIndex(), -1);
    EXPECT_TRUE(support::find<QRadioButton>(punchin(), "OptIn")->isChecked());
    execute("ALTER TABLE PUNCHES_GONE RENAME TO PUNCHES");

    execute("ALTER TABLE INVID RENAME TO INVID_GONE");
    dialogs->expectMessage({});
    // choose still finds J100, but the failed INVID read undoes the selection.
    ASSERT_TRUE(support::choose(punchin(), "CmbJob", "J100"));
    EXPECT_EQ(job->currentIndex(), -1);
    execute("ALTER TABLE INVID_GONE RENAME TO INVID");

    execute("ALTER TABLE INFO RENAME TO INFO_GONE");
    dialogs->expectMessage({});
    chooseEmployee("Baker, Bob", "E2");
    // With INFO gone, the job list offered for the new employee is empty.
    EXPECT_TRUE(items("CmbJob").isEmpty());
    execute("ALTER TABLE INFO_GONE RENAME TO INFO");
    // One report for each of the three broken reads.
    EXPECT_EQ(dialogs->shown().size(), 3u);
}

}  // namespace
