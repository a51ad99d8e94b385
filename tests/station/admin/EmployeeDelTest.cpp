/*
 * Tests for the Delete Employee window. A line is chosen from its employee list and removed with
 * the delete button. The tests cover the loaded details, that punches survive, IDs differing only
 * in letter case, a click with nothing chosen, a row locked through another workspace, and an
 * empty employee table. closed() settles events and requires both an empty workspace and a
 * re-enabled menu item.
 */
#include <QAction>
#include <QListWidget>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "station/admin/EmployeeDel.h"

namespace {

using admintest::AdminTest;

class EmployeeDelTest : public AdminTest {
protected:
    station::EmployeeDel& open() {
        openChild(new station::EmployeeDel, "menEmployDel");
        admintest::settle();
        auto* window = main->findChild<station::EmployeeDel*>("EmployeeDel");
        if (!window) throw std::runtime_error("EmployeeDel not shown");
        return *window;
    }
    QAction* menuItem() { return main->findChild<QAction*>("menEmployDel"); }
    // Both conditions are needed: the subwindow is gone and the menu item that opening disabled is
    // back.
    bool closed() {
        admintest::settle();
        return main->workspace()->subWindowList().isEmpty() && menuItem()->isEnabled();
    }
};

TEST_F(EmployeeDelTest, DeletesTheChosenEmployeeAndKeepsThePunches) {
    // A punch for E2, which must survive the employee's deletion.
    execute("INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT) VALUES ('E2', 'J1', 'Clock In')");
    station::EmployeeDel& w = open();
    EXPECT_EQ(w.windowTitle(), "Delete Employee");
    EXPECT_FALSE(menuItem()->isEnabled());
    // List lines hold the ID padded with spaces, then the name.
    support::choose(w, "Lstemployee", "E2       Baker, Bob");
    EXPECT_EQ(support::textOf(w, "TxtName"), "Baker, Bob");
    EXPECT_EQ(support::textOf(w, "TxtPay"), "2");
    // E2 was seeded with a null SSN, which shows as empty.
    EXPECT_EQ(support::textOf(w, "TxtSSNum"), "");
    support::click(w, "Cmddel");
    EXPECT_TRUE(closed());
    EXPECT_EQ(count("EMPLOY WHERE FID = 'E2'"), 0);
    EXPECT_EQ(count("EMPLOY"), 2);
    EXPECT_EQ(count("PUNCHES WHERE FEMPLOYEE = 'E2'"), 1);
}

TEST_F(EmployeeDelTest, IdsDifferingInLetterCaseGoTogether) {
    // Adds a fourth employee, e1. After the delete, 4 − 2 leaves 2, so both E1 and e1 went.
    execute(
        "INSERT INTO EMPLOY (FID, FNAME, FPAYGROUP, FACTIVE) VALUES ('e1', 'Aaron, Al', 3, -1)");
    station::EmployeeDel& w = open();
    // Either line loads the one whose name sorts first.
    support::choose(w, "Lstemployee", "E1       Adams, Ann");
    EXPECT_EQ(support::textOf(w, "TxtName"), "Aaron, Al");
    support::click(w, "Cmddel");
    EXPECT_TRUE(closed());
    EXPECT_EQ(count("EMPLOY"), 2);
    EXPECT_EQ(count("EMPLOY WHERE FNAME IN ('Adams, Ann', 'Aaron, Al')"), 0);
}

TEST_F(EmployeeDelTest, NoLineChosenDeletesNothing) {
    station::EmployeeDel& w = open();
    // With no line chosen, delete still closes the window and removes nothing.
    support::click(w, "Cmddel");
    EXPECT_TRUE(closed());
    EXPECT_EQ(count("EMPLOY"), 3);

    station::EmployeeDel& again = open();
    support::choose(again, "Lstemployee", "E1       Adams, Ann");
    support::click(again, "CmdCancel");
    EXPECT_TRUE(closed());
    EXPECT_EQ(count("EMPLOY"), 3);
}

TEST_F(EmployeeDelTest, AnEmployeeBeingEditedElsewhereStays) {
    // A separate workspace holds an edit lock on E1's row through a Dynaset edit.
    db::Workspace workspace("Other");
    db::Database other = workspace.openDatabase(database->path());
    db::Recordset row =
        other.openRecordset("SELECT FID FROM EMPLOY WHERE FID = 'E1'", db::RecordsetType::Dynaset);
    row.edit();

    station::EmployeeDel& w = open();
    support::choose(w, "Lstemployee", "E1       Adams, Ann");
    // While the lock is held, delete shows this message and the window stays open.
    dialogs->expectMessage("This record is currently being edited. \rPlease try again later. ");
    support::click(w, "Cmddel");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count("EMPLOY WHERE FID = 'E1'"), 1);

    // Once the lock is released, the same click deletes the row.
    row.cancelUpdate();
    row.close();
    other.close();
    workspace.close();
    support::click(w, "Cmddel");
    EXPECT_TRUE(closed());
    EXPECT_EQ(count("EMPLOY WHERE FID = 'E1'"), 0);
}

TEST_F(EmployeeDelTest, NoEmployeesSaysSoAndCloses) {
    execute("DELETE FROM EMPLOY");
    // Scripted before opening, because the message appears while the window loads. The window then
    // closes itself.
    dialogs->expectMessage("No employees exist in the database. ");
    openChild(new station::EmployeeDel, "menEmployDel");
    EXPECT_TRUE(closed());
}

}  // namespace
