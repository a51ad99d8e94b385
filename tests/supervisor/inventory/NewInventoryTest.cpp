/*
 * Tests the New Inventory ID window and the menu items that open the inventory windows. The
 * fixture seeds one per-item material, one per-inch material and an existing item IT1. Each test
 * fills a complete entry with fill, spoils or uses it, presses Create or Cancel, and then checks
 * the message, the focus, whether the window closed and the rows in INVENTORY and INVID. enter
 * runs the leave-time checks that setText alone skips, and newRows counts the NEW1 rows in both
 * tables. The last test races a second process that holds the database's write lock.
 */
#include <functional>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

const QString kExists = "Inventory ID already exists.  Please choose another ID.";
// Thirty dashes form the placeholder line shown in lstMaterial before a material is chosen.
const QString kNoMaterial = QString(30, '-');
// The \r splits the message into two lines as the window shows it.
const QString kQuantityRange = "quantity must be between\r-2,147,483,648 and 2,147,483,647 !";

// Button is priced per item, Denim per inch; IT1 exists.
class NewInventoryTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Button', 0.1, 0), "
             "('Denim', 2.5, -1)",
             {}},
            {"INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES "
             "('IT1', 'Seat cover', 1, 0)",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    QString windowUnderTest() const override { return "NewInventory"; }
    // Leaving the box after setting it triggers the check that runs on leaving, which the "never
    // left" cases avoid.
    static void enter(QWidget& w, const char* name, const QString& text) {
        support::setText(w, name, text);
        support::leave(w, name);
    }
    // A complete entry: NEW1 with a Denim line and a Button line.
    static void fill(QWidget& w) {
        support::setText(w, "txtInvid", "NEW1");
        support::setText(w, "txtPrice", "12.5");
        support::setText(w, "txtTime", "30.4");
        support::choose(w, "cmbMaterial", "Denim");
        // The Denim line is added with cmdAdd; the Button line stays current and is still written
        // on Create, with the expected row showing FCUTSHEET -1 after chkCS is clicked.
        enter(w, "txtQty", "2");
        enter(w, "txtInches", "36");
        support::click(w, "cmdAdd");
        support::choose(w, "cmbMaterial", "Button");
        enter(w, "txtQty", "3");
        support::click(w, "chkCS");
    }
    // Counts NEW1 rows in both tables, so zero means neither the item nor any line was written.
    long long newRows() {
        return count("INVENTORY WHERE FINVID = 'NEW1'") + count("INVID WHERE FINVID = 'NEW1'");
    }
};

TEST_F(NewInventoryTest, TheMenuOpensTheItemWindows) {
    supervisor::SupervisorMainForm main(registry);
    main.programEnd = [] {};
    main.show();
    // Dup and Change ask for confirmation on close and the test answers Yes; New and Remove close
    // without asking.
    struct Case {
        const char* item;
        QString question;  // asked by the close box, "" for none
    };
    const Case cases[] = {{"menInvNew", ""},
                          {"menInvRemove", ""},
                          {"menInvDup", "Cancel the inventory ID duplication?"},
                          {"menInvChange", "Cancel the inventory ID change?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* action = main.findChild<QAction*>(c.item);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        // Each action stays disabled while its window is open, so only one copy of each window can
        // be open.
        EXPECT_FALSE(action->isEnabled());  // while its window lives
        QMdiSubWindow* sub = main.workspace()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        if (!c.question.isEmpty()) dialogs->expectMessage(c.question, ui::Answer::Yes);
        sub->close();
        // Lets the deferred close and deletion run before the action is checked again.
        settle();
        EXPECT_TRUE(action->isEnabled());
    }
}

TEST_F(NewInventoryTest, WritesTheItemAndOneUnassignedRowPerLineThenCloses) {
    struct Case {
        const char* name;
        bool visitStock;
        const char* items;  // FITEMS as stored, "null" for none
    };
    // Whether txtItems was left decides FITEMS: never visited stores NULL, visited and left empty
    // stores 0.0.
    const Case cases[] = {{"stock never visited", false, "null"},
                          {"stock visited and left empty", true, "0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one database, so the previous NEW1 rows are removed first.
        execute("DELETE FROM INVENTORY WHERE FINVID = 'NEW1'");
        execute("DELETE FROM INVID");
        QPointer<QWidget> w = &open();
        EXPECT_EQ(w->windowTitle(), "New Inventory ID");
        EXPECT_EQ(support::entries(*w, "lstMaterial"), QStringList({kNoMaterial}));
        fill(*w);
        if (c.visitStock) support::leave(*w, "txtItems");
        support::click(*w, "cmdCreate");
        settle();
        // The QPointer turns null once the window is deleted, which shows it closed after a
        // successful write.
        EXPECT_FALSE(w);
        EXPECT_EQ(value("SELECT coalesce(FDESCRIPT, 'null') || '|' || coalesce(FITEMS, 'null') "
                        "|| '|' || coalesce(FUSED, 'null') FROM INVENTORY WHERE FINVID = 'NEW1'")
                      .toString(),
                  QString("null|%1|null").arg(c.items));
        // Rows follow FINDEX order: Button is per item and gets 1.0 inches, the price 12.5 goes
        // into each row's FMONEY, and the time 30.4 is expected as 30.0.
        EXPECT_EQ(value("SELECT group_concat(r, ';') FROM (SELECT FMATERIAL || ',' || FINCHES || "
                        "',' || FQTY || ',' || FCUTSHEET || ',' || FSTRIPCUTSHEET || ',' || "
                        "coalesce(FCOLOR, 'null') || ',' || FMONEY || ',' || FMINPER || ',' || "
                        "FSTEP || ',' || FSTEPORDER || ',' || coalesce(FPri, 'null') AS r "
                        "FROM INVID WHERE FINVID = 'NEW1' ORDER BY FINDEX)")
                      .toString(),
                  "Denim,36.0,2,0,0,null,12.5,30.0,_,0,null;"
                  "Button,1.0,3,-1,0,null,12.5,30.0,_,0,null");
    }
}

// Each case starts from a full entry and spoils one field; a refusal must leave the window open,
// keep IT1 as the only INVENTORY row and move the focus to the named box.
TEST_F(NewInventoryTest, RefusalsSayWhyPointToTheirBoxAndWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> spoil;
        QString message;
        const char* focus;  // the box given the focus
    };
    const Case cases[] = {
        {"no id", [](QWidget& w) { support::setText(w, "txtInvid", " "); },
         "Please enter inventory ID", "txtInvid"},
        {"no price", [](QWidget& w) { support::setText(w, "txtPrice", ""); },
         "Please enter Price per Unit", "txtPrice"},
        {"no time", [](QWidget& w) { support::setText(w, "txtTime", ""); },
         "Please enter Time per Unit", "txtTime"},
        {"apostrophe in the id", [](QWidget& w) { support::setText(w, "txtInvid", "O'B"); },
         "The inventory ID cannot contain a  '  in the name.", "txtInvid"},
        {"apostrophe in the description",
         [](QWidget& w) { support::setText(w, "txtDescript", "Chaise d'été"); },
         "The Description cannot contain a  '  in the name.", "txtDescript"},
        {"an existing id", [](QWidget& w) { support::setText(w, "txtInvid", "IT1"); }, kExists,
         "txtInvid"},
        {"an existing id in other letters",
         [](QWidget& w) { support::setText(w, "txtInvid", "it1"); }, kExists, "txtInvid"},
        {"an untouched line", [](QWidget& w) { support::click(w, "cmdAdd"); },
         "Please Choose Material other than '" + kNoMaterial + "'", "cmbMaterial"},
        {"a quantity of 0", [](QWidget& w) { enter(w, "txtQty", "0"); },
         "Please enter a quantity greater than zero.", "txtQty"},
        {"a negative quantity", [](QWidget& w) { enter(w, "txtQty", "-2"); },
         "Please enter a quantity greater than zero.", "txtQty"},
        // Refused on leaving, the line kept its quantity: Add refuses again.
        {"a quantity refused on leaving",
         [this](QWidget& w) {
             // The range message shows once on leaving and again when Create checks the kept
             // quantity.
             dialogs->expectMessage(kQuantityRange);
             enter(w, "txtQty", "99999999999");
         },
         kQuantityRange, "txtQty"},
        {"a quantity never left", [](QWidget& w) { support::setText(w, "txtQty", "-"); },
         kQuantityRange, "txtQty"},
        {"inches never left",
         [](QWidget& w) {
             // Selecting the Denim line first makes txtInches apply to a per-inch line; 1e999
             // overflows a double.
             support::choose(w, "lstMaterial", "Denim");
             support::setText(w, "txtInches", "1e999");
         },
         "number of inches must be between\r-1.79769313486232 * 10^308 and "
         "1.79769313486232 * 10^308 !",
         "txtInches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> w = &open();
        fill(*w);
        c.spoil(*w);
        dialogs->expectMessage(c.message);
        support::click(*w, "cmdCreate");
        settle();
        ASSERT_TRUE(w);
        // Nothing for NEW1 may be written, and INVENTORY still holds only IT1.
        EXPECT_EQ(newRows(), 0);
        EXPECT_EQ(count("INVENTORY"), 1);
        EXPECT_EQ(w->focusWidget(), support::find<QWidget>(*w, c.focus));
        support::click(*w, "cmdCancel");
        settle();
        EXPECT_FALSE(w);
    }
}

// Removing the only line is refused and the placeholder stays; an eleventh typed character is
// dropped with exactly one beep.
TEST_F(NewInventoryTest, TheOnlyLineCannotBeRemovedAndTheIdTakesTenCharacters) {
    QWidget& w = open();
    dialogs->expectMessage("Cannot Remove Last Material!");
    support::click(w, "cmdRemove");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({kNoMaterial}));

    const int before = ui::beepCount();
    support::typeText(w, "txtInvid", "ABCDEFGHIJK");
    EXPECT_EQ(support::textOf(w, "txtInvid"), "ABCDEFGHIJ");
    EXPECT_EQ(ui::beepCount() - before, 1);
}

TEST_F(NewInventoryTest, ADatabaseFailureKeepsEveryEntryAndWritesNothing) {
    // The trigger aborts every INVID insert, and newRows of zero shows the INVENTORY row written
    // with it is undone too.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON INVID BEGIN SELECT RAISE(ABORT, 'no'); END");
    QPointer<QWidget> w = &open();
    fill(*w);
    dialogs->expectMessage("Unable to create Inventory ID.  Please try again later.");
    support::click(*w, "cmdCreate");
    settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(newRows(), 0);
    EXPECT_EQ(support::textOf(*w, "txtInvid"), "NEW1");
    // After the failure the entry stays as typed, so the user can press Create again.
    EXPECT_EQ(support::entries(*w, "lstMaterial"), QStringList({"Denim", "Button"}));
}

TEST_F(NewInventoryTest, AnIdTakenByAnotherOfficeDuringThePressIsRefusedInsideTheWrite) {
    // The other program creates NEW1 and commits while this press waits for
    // the write lock, after this press found the id free.
    execute("CREATE TABLE T (FNAME VARCHAR(10))");
    // The peer opens the same database file and inserts NEW1 with a Felt line inside a transaction
    // it has not yet committed.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send("begin"), "ok");
    ASSERT_EQ(peer.send("exec INSERT INTO INVENTORY (FINVID, FDESCRIPT) VALUES ('NEW1', 'x')"),
              "ok 1");
    ASSERT_EQ(peer.send("exec INSERT INTO INVID (FINVID, FMATERIAL) VALUES ('NEW1', 'Felt')"),
              "ok 1");
    QPointer<QWidget> w = &open();
    fill(*w);
    peer.write("hold 700");
    peer.write("commit");
    // Waiting for "held" makes sure the peer holds its lock before Create is pressed.
    ASSERT_EQ(peer.readLine(), "held");
    dialogs->expectMessage(kExists);
    support::click(*w, "cmdCreate");
    settle();
    ASSERT_TRUE(w);
    // Only the peer's item and its Felt line remain: the check made inside the write refuses the
    // existing id.
    EXPECT_EQ(count("INVENTORY WHERE FINVID = 'NEW1'"), 1);
    EXPECT_EQ(value("SELECT group_concat(FMATERIAL) FROM INVID WHERE FINVID = 'NEW1'").toString(),
              "Felt");
}

}  // namespace
