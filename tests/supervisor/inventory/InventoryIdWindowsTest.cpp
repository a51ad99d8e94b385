/*
 * Tests the Duplicate Inventory ID and Change Inventory ID windows against a database seeded with
 * two items. Each test opens a window by name, types the new id into Text1, clicks Command1 and
 * calls settle. It then checks whether the window is gone through a QPointer, which becomes null
 * once the widget is destroyed, and counts or reads rows in the tables. Any message box a click
 * will raise must be registered with expectMessage before that click. Failures are forced with
 * SQLite triggers that abort the write.
 */
#include <QComboBox>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Exact texts the windows are expected to show, compared through expectMessage; the \r separators
// are part of the expected text.
const QString kDupExists = "Cannot Duplicate Job Number:\r-The New Job Number already exists";
const QString kChangeExists = "Cannot Change Job Number:\r-The New Job Number already exists";
const QString kDupFailed =
    "Cannot Duplicate Job Number.\r-Another user may be editing the selected record(s).\r"
    "Please try again later.";
const QString kChangeFailed =
    "Cannot Change Job Number.\r-Another user may be editing the selected record(s).\r"
    "Please try again later.";

// IT1: Denim and Felt on step Cut, a placeholder of step Sew, Button
// unassigned; a job J1 and a material-instance line name it. O'Brien: one
// line.
class InventoryIdWindowsTest : public support::OfficeTest {
protected:
    // Seeds two items: IT1 has four INVID rows and is named by one INFO job and one BRKDWN line,
    // and O'Brien has one INVID row. The doubled quote is SQL escaping for O'Brien, and the
    // accented values check that non-ASCII text survives a copy.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES "
             "('IT1', 'Seat cover', 100, 30), ('O''Brien', 'Café chair', 1, 0)",
             {}},
            {"INSERT INTO INVID (FINDEX, FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY, "
             "FCUTSHEET, FSTRIPCUTSHEET, FCOLOR, FMONEY, FMINPER, FPri) VALUES "
             "(1, 'IT1', 'Denim', 'Cut', 1, 36, 2, -1, 0, 'Blue', 12.5, 45, 3), "
             "(2, 'IT1', NULL, 'Sew', 2, 0, 0, 0, 0, 'None', 12.5, 45, 3), "
             "(3, 'IT1', 'Felt', 'Cut', 1, 10, 1, 0, -1, NULL, 12.5, 45, 3), "
             "(4, 'IT1', 'Button', '_', 0, 1, 4, 0, 0, 'None', 12.5, 45, 3), "
             "(5, 'O''Brien', 'Felt', '_', 0, 5, 3, 0, 0, 'Grün', 4, 10, 1)",
             {}},
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J1', 'a', 'IT1')", {}},
            {"INSERT INTO BRKDWN (FINVID, FMATERIAL) VALUES ('IT1', 'Denim')", {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    // Returns the ids in the cmbID combo box in the order it lists them.
    static QStringList ids(QWidget& w) {
        auto* box = support::find<QComboBox>(w, "cmbID");
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }
    // The copied fields of an item's rows, in FINDEX order.
    QString rowsOf(const QString& id) {
        // Joins each row's fields with commas and the rows with semicolons, so one string compares
        // every copied value; coalesce writes null in place of NULL, so IT1's row 2 begins
        // "null,0.0,0".
        return value(
                   "SELECT group_concat(r, ';') FROM (SELECT coalesce(FMATERIAL, 'null') || ',' "
                   "|| FINCHES || ',' || FQTY || ',' || FCUTSHEET || ',' || FSTRIPCUTSHEET || "
                   "',' || coalesce(FCOLOR, 'null') || ',' || FSTEP || ',' || FSTEPORDER || ',' "
                   "|| coalesce(FMONEY, 'null') || ',' || coalesce(FMINPER, 'null') || ',' || "
                   "coalesce(FPri, 'null') AS r FROM INVID WHERE FINVID = ? ORDER BY FINDEX)",
                   {db::Value(id)})
            .toString();
    }
};

// The copy keeps material, inches, quantity, cut sheets, colour, step and step order. It comes
// back with FMONEY, FMINPER and FPri as null, though the source rows hold 12.5, 45 and 3.
TEST_F(InventoryIdWindowsTest, DuplicateCopiesLinesAndStepsWithoutItemValuesOrInstances) {
    QPointer<QWidget> w = &open("DupInventory");
    EXPECT_EQ(w->windowTitle(), "Duplicate Inventory ID");
    EXPECT_EQ(ids(*w), QStringList({"IT1", "O'Brien"}));
    EXPECT_EQ(support::textOf(*w, "cmbID"), "IT1");
    support::setText(*w, "Text1", "IT1 copy");
    support::click(*w, "Command1");
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(rowsOf("IT1 copy"),
              "Denim,36.0,2,-1,0,Blue,Cut,1,null,null,null;"
              "null,0.0,0,0,0,None,Sew,2,null,null,null;"
              "Felt,10.0,1,0,-1,null,Cut,1,null,null,null;"
              "Button,1.0,4,0,0,None,_,0,null,null,null");
    // The description is copied, but the item counts 100 and 30 become 0.
    EXPECT_EQ(value("SELECT FDESCRIPT || '|' || FITEMS || '|' || FUSED FROM INVENTORY "
                    "WHERE FINVID = 'IT1 copy'")
                  .toString(),
              "Seat cover|0.0|0.0");
    // The BRKDWN line is not copied and the source keeps its four rows, so duplicating adds rows
    // only under the new id.
    EXPECT_EQ(count("BRKDWN"), 1);
    EXPECT_EQ(count("INVID WHERE FINVID = 'IT1'"), 4);
}

// An id in use is refused without regard to case, since "o'brien" and "O'BRIEN" both hit O'Brien.
// The row counts stay at the seeded 2 and 5.
TEST_F(InventoryIdWindowsTest, ANewIdInUseIsRefusedAndTheWindowStaysUsable) {
    struct Case {
        const char* window;
        const char* newId;
        QString message;
    };
    const Case cases[] = {
        {"DupInventory", "IT1", kDupExists},
        {"DupInventory", "o'brien", kDupExists},
        {"ChangeInventory", "IT1", kChangeExists},
        {"ChangeInventory", "O'BRIEN", kChangeExists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.window, c.newId).toStdString());
        QPointer<QWidget> w = &open(c.window);
        support::setText(*w, "Text1", c.newId);
        // Registered before the click because the message is raised while the click is handled.
        dialogs->expectMessage(c.message);
        support::click(*w, "Command1");
        settle();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(count("INVENTORY"), 2);
        EXPECT_EQ(count("INVID"), 5);
        // Command2 closes the window, so the next case opens a fresh one.
        support::click(*w, "Command2");
        settle();
        EXPECT_FALSE(w);
    }
}

TEST_F(InventoryIdWindowsTest, AFailureDuringTheCopyLeavesNothingOfTheNewItem) {
    // The INVENTORY row is added after the INVID rows.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON INVENTORY BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The trigger fails the INVENTORY insert after the INVID rows were written. The zero count
    // below therefore shows those rows were undone too.
    QPointer<QWidget> w = &open("DupInventory");
    support::setText(*w, "Text1", "NEW");
    dialogs->expectMessage(kDupFailed);
    support::click(*w, "Command1");
    settle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(count("INVID WHERE FINVID = 'NEW'"), 0);
    // With the trigger gone, the same still-open window succeeds on a retry and writes all four
    // rows.
    execute("DROP TRIGGER refuse");
    support::click(*w, "Command1");
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count("INVID WHERE FINVID = 'NEW'"), 4);
}

TEST_F(InventoryIdWindowsTest, RenameMovesTheItemsRowsAndLeavesJobsAndInstances) {
    struct Case {
        const char* oldId;
        const char* newId;
        int rows;
    };
    // The cases cover a non-ASCII id and a quote in both the old and the new id; rows is the INVID
    // row count each item holds.
    const Case cases[] = {{"IT1", "Ünïcode", 4}, {"O'Brien", "D'Arcy", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newId);
        QPointer<QWidget> w = &open("ChangeInventory");
        EXPECT_EQ(w->windowTitle(), "Change Inventory ID");
        support::choose(*w, "cmbID", c.oldId);
        support::setText(*w, "Text1", c.newId);
        support::click(*w, "Command1");
        settle();
        EXPECT_FALSE(w);
        EXPECT_EQ(count("INVENTORY WHERE FINVID = ?", {db::Value(c.newId)}), 1);
        EXPECT_EQ(count("INVID WHERE FINVID = ?", {db::Value(c.newId)}), c.rows);
        EXPECT_EQ(count("INVENTORY WHERE FINVID = ?", {db::Value(c.oldId)}), 0);
        EXPECT_EQ(count("INVID WHERE FINVID = ?", {db::Value(c.oldId)}), 0);
    }
    // A rename leaves jobs and breakdown lines naming the old id IT1.
    EXPECT_EQ(count("INFO WHERE FINVNO = 'IT1'"), 1);
    EXPECT_EQ(count("BRKDWN WHERE FINVID = 'IT1'"), 1);
    // Found again under the new id.
    QWidget& w = open("DupInventory");
    // A newly opened window lists both items under their new ids.
    EXPECT_EQ(ids(w), QStringList({"D'Arcy", "Ünïcode"}));
}

TEST_F(InventoryIdWindowsTest, AFailedRenameLeavesNoRowWithTheNewId) {
    // Aborting the INVENTORY update must leave no NEW row in either table, and IT1 must keep all
    // four of its INVID rows.
    execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON INVENTORY BEGIN SELECT RAISE(ABORT, 'no'); END");
    QPointer<QWidget> w = &open("ChangeInventory");
    support::setText(*w, "Text1", "NEW");
    dialogs->expectMessage(kChangeFailed);
    support::click(*w, "Command1");
    settle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(count("INVID WHERE FINVID = 'NEW'") + count("INVENTORY WHERE FINVID = 'NEW'"), 0);
    EXPECT_EQ(count("INVID WHERE FINVID = 'IT1'"), 4);
}

TEST_F(InventoryIdWindowsTest, TheCloseBoxAsksOnceANewIdWasTyped) {
    struct Case {
        const char* window;
        QString question;
    };
    const Case cases[] = {{"DupInventory", "Cancel the inventory ID duplication?"},
                          {"ChangeInventory", "Cancel the inventory ID change?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = &open(c.window);
        const int before = ui::beepCount();
        // Text1 holds at most ten characters: the eleventh key is dropped and gives exactly one
        // beep.
        support::typeText(*w, "Text1", "ABCDEFGHIJK");
        EXPECT_EQ(support::textOf(*w, "Text1"), "ABCDEFGHIJ");
        EXPECT_EQ(ui::beepCount() - before, 1);

        // Answering No keeps the window open with its text. The check below shows No is also the
        // default button.
        dialogs->expectMessage(c.question, ui::Answer::No);
        ui::outerFrame(w)->close();
        settle();
        ASSERT_TRUE(w);
        EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::No);
        EXPECT_EQ(support::textOf(*w, "Text1"), "ABCDEFGHIJ");

        // Answering Yes closes the window without writing anything, so INVENTORY still has its two
        // rows.
        dialogs->expectMessage(c.question, ui::Answer::Yes);
        ui::outerFrame(w)->close();
        settle();
        EXPECT_FALSE(w);
        EXPECT_EQ(count("INVENTORY"), 2);
    }
}

TEST_F(InventoryIdWindowsTest, WithoutItemsTheListIsEmpty) {
    execute("DELETE FROM INVENTORY");
    QPointer<QWidget> dup = &open("DupInventory");
    EXPECT_TRUE(ids(*dup).isEmpty());
    // With an empty list and an id typed, the window reports there is nothing to duplicate and
    // stays enabled. With the id left empty, it asks for one instead.
    support::setText(*dup, "Text1", "NEW");
    dialogs->expectMessage("There is no Inventory ID to duplicate.");
    support::click(*dup, "Command1");
    EXPECT_TRUE(dup->isEnabled());
    dialogs->expectMessage("Please enter New Inventory ID");
    support::setText(*dup, "Text1", "");
    support::click(*dup, "Command1");
    // Nothing to copy: the close box asks nothing.
    ui::outerFrame(dup)->close();
    settle();
    EXPECT_FALSE(dup);

    // With no items, Command1 in the change window closes it without any registered message and
    // writes no row.
    QPointer<QWidget> change = &open("ChangeInventory");
    support::setText(*change, "Text1", "NEW");
    support::click(*change, "Command1");
    settle();
    EXPECT_FALSE(change);
    EXPECT_EQ(count("INVID WHERE FINVID = 'NEW'"), 0);
}

}  // namespace
