/*
 * Exercises the "inventoryEdit" window across several areas: showing an item with its bill of
 * materials, the edit that begins at the first change, saving items and their INVID lines, entry
 * checks, the row lock an edit takes, and the save question on leaving. In the seed, IT1 mixes a
 * step placeholder (NULL material on Sew), two materials on step Cut and an unassigned Button, so
 * saves can be checked for how placeholders and steps are kept. Results are read back through
 * rows(), item() and snapshot(). Lock tests use a PeerProcess and a second db::Workspace. Messages
 * are queued with expectMessage, together with the answer to give, before the action that raises
 * them.
 */
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Raised by the first change when another workspace or program holds the item's INVENTORY row; \r
// breaks the line inside the message.
const QString kLocked =
    "This inventory id is being edited by another user.\rPlease try again later.";
// Asked on leaving an item or closing the window with unsaved changes; each test queues the answer
// it gives.
const QString kQuestion = "Inventory ID has been modified.  Save Changes?";
// Shown when the save meets a row another holder has locked; the tests then expect nothing to be
// written.
const QString kSaveFailed = "Unable to save Inventory ID.  Please try again later.";
const QString kNoInventory =
    "No Inventory records exist in the database\r"
    "Select Add New Inventory from the Inventory menu to create an inventory item.";
const QString kGone = "This inventory id no longer exists.";
// Thirty dashes: the entry a new line shows until a material is chosen, and also the empty choice
// of cmbMaterial.
const QString kNoMaterial = QString(30, '-');
// The range of a 32-bit signed integer, given for quantities outside it or that are no number.
const QString kQuantityRange = "quantity must be between\r-2,147,483,648 and 2,147,483,647 !";

// IT1: a placeholder of step Sew (FINDEX 1, an older price), Denim and Felt
// on step Cut, Button unassigned; its values row is FINDEX 2 (Denim).
// IT2: one unassigned Denim line. O'Brien: one Felt line with a non-ASCII
// colour. IT3: a step placeholder only.
class InventoryEditTest : public support::OfficeTest {
protected:
    // MATIND gives Button FINCHES 0 and Denim and Felt -1. Per-item materials hide the inches box
    // and store 1 inch, while the others show it. FINDEX runs from 1 to 7, so the first line a
    // save adds gets 8. IT2's NULL FUSED reads as 0.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Button', 0.1, 0), "
             "('Denim', 2.5, -1), ('Felt', 1, -1)",
             {}},
            {"INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES "
             "('IT1', 'Seat cover', 100, 30), ('IT2', NULL, 5, NULL), "
             "('O''Brien', 'Café chair', 1, 0), ('IT3', 'Steps only', 0, 0)",
             {}},
            {"INSERT INTO INVID (FINDEX, FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY, "
             "FCUTSHEET, FSTRIPCUTSHEET, FCOLOR, FMONEY, FMINPER, FPri) VALUES "
             "(1, 'IT1', NULL, 'Sew', 2, 0, 0, 0, 0, 'None', 1, 1, 1), "
             "(2, 'IT1', 'Denim', 'Cut', 1, 36, 2, -1, 0, 'Blue', 12.5, 45, 3), "
             "(3, 'IT1', 'Felt', 'Cut', 1, 10, 1, 0, -1, NULL, 12.5, 45, 3), "
             "(4, 'IT1', 'Button', '_', 0, 1, 4, 0, 0, 'None', 12.5, 45, 3), "
             "(5, 'IT2', 'Denim', '_', 0, 20, 1, 0, 0, 'Red', 8, 30, 2), "
             "(6, 'O''Brien', 'Felt', '_', 0, 5, 3, 0, 0, 'Grün', 4, 10, 1), "
             "(7, 'IT3', NULL, 'Pack', 1, 0, 0, 0, 0, 'None', 2, 5, 1)",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }

    // The fixture's open() opens the window named here.
    QString windowUnderTest() const override { return "inventoryEdit"; }
    // Opens on the first item, IT1, then switches to the id through the list as a user would.
    QWidget& openOn(const char* id) {
        QWidget& w = open();
        support::choose(w, "lstID", id);
        return w;
    }
    // Tested against the window itself, so a hidden box reads false whether or not the window is
    // on screen.
    static bool shown(QWidget& w, const char* name) {
        return support::find<QWidget>(w, name)->isVisibleTo(&w);
    }
    // A box typed into and left, as a user does.
    static void enter(QWidget& w, const char* name, const QString& text) {
        support::setText(w, name, text);
        // Leaving runs the box's check and copies the value into the current line; setText alone
        // leaves it only in the box, which the case "a quantity never left" relies on.
        support::leave(w, name);
    }
    // The item's rows as the file holds them, by FINDEX (a whole amount of
    // money reads without decimals).
    std::string rows(const QString& id) {
        // quote() keeps types and NULLs visible: a string prints as 'Denim', a NULL as NULL and a
        // real as 36.0, so a changed storage class shows up as a difference.
        return value(
                   "SELECT group_concat(r, ' | ') FROM (SELECT quote(FINDEX) || ',' || "
                   "quote(FMATERIAL) || ',' || quote(FSTEP) || ',' || quote(FSTEPORDER) || ',' "
                   "|| quote(FINCHES) || ',' || quote(FQTY) || ',' || quote(FCUTSHEET) || ',' || "
                   "quote(FSTRIPCUTSHEET) || ',' || quote(FCOLOR) || ',' || quote(FMONEY) || "
                   "',' || quote(FMINPER) || ',' || quote(FPri) AS r FROM INVID WHERE FINVID = "
                   "? ORDER BY FINDEX)",
                   {db::Value(id)})
            .toString()
            .toStdString();
    }
    std::string item(const QString& id) {
        return value(
                   "SELECT quote(FDESCRIPT) || ',' || quote(FITEMS) || ',' || quote(FUSED) "
                   "FROM INVENTORY WHERE FINVID = ?",
                   {db::Value(id)})
            .toString()
            .toStdString();
    }
    // Every row of both tables, to see that nothing changed.
    std::string snapshot() {
        // Compared before and after a refused save; it covers the item list, IT1's record and the
        // rows of IT1 and IT2.
        return value("SELECT group_concat(FINVID, ';') FROM INVENTORY").toString().toStdString() +
               "/" + item("IT1") + "/" + rows("IT1") + "/" + rows("IT2");
    }
    qint64 inventoryRow(const char* id) {
        // The rowid addresses the INVENTORY row in the lock commands sent to a peer.
        return value("SELECT rowid FROM INVENTORY WHERE FINVID = ?", {db::Value(id)}).toLong();
    }
    // Whether the lock peer can take the item's row, as the packaging
    // station tests it before adding packed units (and lets it go again).
    bool peerCanEdit(support::PeerProcess& peer, const char* id) {
        return OfficeTest::peerCanEdit(peer, "INVENTORY", inventoryRow(id));
    }
};

// --- Showing --------------------------------------------------------------------

TEST_F(InventoryEditTest, OpensOnTheFirstItemWithItsBillOfMaterials) {
    QWidget& w = open();
    // Unlike the chooser's menu item, this one is disabled while the window is loaded.
    EXPECT_FALSE(host->item("inventoryEdit")->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Inventory Database");
    EXPECT_EQ(support::entries(w, "lstID"), QStringList({"IT1", "IT2", "IT3", "O'Brien"}));
    EXPECT_EQ(support::chosen(w, "lstID"), "IT1");
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Seat cover");
    EXPECT_EQ(support::textOf(w, "txtItems"), "100");
    EXPECT_EQ(support::textOf(w, "txtUsed"), "30");
    EXPECT_FALSE(support::find<QLineEdit>(w, "txtUsed")->isEnabled());
    // Usable is items less used: 100 - 30 = 70.
    EXPECT_EQ(support::textOf(w, "lblUsable"), "70");
    // From the values row, past the step's placeholder and its older price.
    EXPECT_EQ(support::textOf(w, "txtPrice"), "12.5");
    EXPECT_EQ(support::textOf(w, "txtTime"), "45");
    // Placeholders are never shown.
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Denim", "Felt"}));
    // The first line is selected on opening, and its material fills cmbMaterial.
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Button");
    EXPECT_EQ(support::textOf(w, "cmbMaterial"), "Button");
    EXPECT_FALSE(shown(w, "txtInches"));  // priced per item
    EXPECT_FALSE(shown(w, "lblInch"));
    EXPECT_EQ(support::textOf(w, "txtQty"), "4");
    EXPECT_FALSE(editing(w));
    // Update stays disabled until a change starts an edit.
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());

    support::choose(w, "lstMaterial", "Denim");
    EXPECT_TRUE(shown(w, "txtInches"));
    EXPECT_EQ(support::textOf(w, "txtInches"), "36");
    EXPECT_EQ(support::textOf(w, "txtQty"), "2");
    EXPECT_EQ(support::textOf(w, "txtColor"), "Blue");
    EXPECT_TRUE(support::find<QCheckBox>(w, "chkCS")->isChecked());
    EXPECT_FALSE(support::find<QCheckBox>(w, "chkSCS")->isChecked());
    EXPECT_FALSE(editing(w));

    support::choose(w, "lstID", "IT2");
    EXPECT_EQ(support::textOf(w, "txtDescript"), "");
    // IT2's NULL description shows empty and its NULL used count as 0, so usable is 5 - 0 = 5.
    EXPECT_EQ(support::textOf(w, "txtUsed"), "0");
    EXPECT_EQ(support::textOf(w, "lblUsable"), "5");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Denim"}));

    support::choose(w, "lstID", "O'Brien");
    // The apostrophe id and the non-ASCII texts read back as stored.
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Café chair");
    EXPECT_EQ(support::textOf(w, "txtColor"), "Grün");
}

TEST_F(InventoryEditTest, TheMenuOpensTheInventoryWindows) {
    supervisor::SupervisorMainForm main(registry);
    // programEnd is replaced by a lambda that does nothing before the form is shown.
    main.programEnd = [] {};
    main.show();
    for (const char* item : {"menInvView", "menInvStep"}) {
        SCOPED_TRACE(item);
        QAction* action = main.findChild<QAction*>(item);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_FALSE(action->isEnabled());  // while its window lives
        QMdiSubWindow* sub = main.workspace()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        // Closing the sub-window and settling lets the form enable the action again.
        sub->close();
        settle();
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_TRUE(main.findChild<QAction*>("menMatCosts")->isEnabled());
}

TEST_F(InventoryEditTest, WithoutItemsItSaysSoAndCloses) {
    execute("DELETE FROM INVENTORY");
    dialogs->expectMessage(kNoInventory);
    host->open("inventoryEdit");
    settle();
    // With no items, the window does not stay loaded and its menu item is usable again.
    EXPECT_EQ(host->loaded("inventoryEdit"), nullptr);
    EXPECT_TRUE(host->item("inventoryEdit")->isEnabled());
}

TEST_F(InventoryEditTest, AnItemOfStepsOnlyShowsNoLineUntilOneIsAdded) {
    QWidget& w = openOn("IT3");
    EXPECT_TRUE(support::entries(w, "lstMaterial").isEmpty());
    EXPECT_EQ(support::textOf(w, "txtPrice"), "2");  // its only row gives the values
    EXPECT_FALSE(support::find<QComboBox>(w, "cmbMaterial")->isEnabled());
    support::click(w, "cmdRemove");  // nothing to remove, nothing asked
    EXPECT_FALSE(editing(w));
    support::click(w, "cmdAdd");
    EXPECT_TRUE(editing(w));
    EXPECT_TRUE(support::find<QComboBox>(w, "cmbMaterial")->isEnabled());
    // Add starts an edit even on an item without lines, and its new line shows as kNoMaterial.
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({kNoMaterial}));
}

TEST_F(InventoryEditTest, AnItemRemovedMeanwhileSaysSoAndShowsTheFirstLeft) {
    QWidget& w = openOn("IT2");
    execute("DELETE FROM INVENTORY WHERE FINVID = 'IT1'");
    dialogs->expectMessage(kGone);
    // Choosing the removed IT1 reports it, rereads the id list without it and falls back to the
    // first id left, IT2.
    support::choose(w, "lstID", "IT1");
    EXPECT_EQ(support::entries(w, "lstID"), QStringList({"IT2", "IT3", "O'Brien"}));
    EXPECT_EQ(support::chosen(w, "lstID"), "IT2");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Denim"}));

    // Removed between showing and the first change.
    execute("DELETE FROM INVENTORY WHERE FINVID <> 'O''Brien'");
    dialogs->expectMessage(kGone);
    // The first change checks that the item still exists. IT2 is gone, so no edit begins and the
    // window shows O'Brien, the only item left.
    support::setText(w, "txtDescript", "x");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::entries(w, "lstID"), QStringList({"O'Brien"}));
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Café chair");

    QPointer<QWidget> window = &w;
    execute("DELETE FROM INVENTORY");
    // With every item gone, both messages come in turn and the window closes itself, which the
    // QPointer shows.
    dialogs->expectMessage(kGone).expectMessage(kNoInventory);
    support::setText(w, "txtDescript", "x");
    settle();
    EXPECT_FALSE(window);
}

// --- Saving ----------------------------------------------------------------------

TEST_F(InventoryEditTest, ASaveWritesTheItemItsLinesAndKeepsItsSteps) {
    QWidget& w = open();
    support::setText(w, "txtDescript", "");
    enter(w, "txtItems", "120");
    // Usable follows the typed count on leaving: 120 - 30 = 90.
    EXPECT_EQ(support::textOf(w, "lblUsable"), "90");
    support::setText(w, "txtPrice", "20");
    support::setText(w, "txtTime", "12.5");
    // Both materials of step Cut removed: one row keeps the step.
    support::choose(w, "lstMaterial", "Denim");
    support::click(w, "cmdRemove");
    // Removing a line selects the one after it; removing Felt, the last, selects the first,
    // Button.
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Felt");
    support::click(w, "cmdRemove");
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Button");
    dialogs->expectMessage(
        "Cannot Remove Last Material!\r\r"
        "To remove Inventory ID, select Remove Inventory from the Inventory menu.");
    // Button is now the only line, so its removal is refused.
    support::click(w, "cmdRemove");
    // A new line: Felt, 3 of 7.5 inches, strip cut sheet, no colour.
    support::click(w, "cmdAdd");
    support::choose(w, "cmbMaterial", "Felt");
    enter(w, "txtQty", "3");
    enter(w, "txtInches", "7.5");
    support::click(w, "chkSCS");
    // The unassigned line changed: its colour emptied.
    support::choose(w, "lstMaterial", "Button");
    enter(w, "txtColor", "");
    ASSERT_TRUE(editing(w));

    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtTime"), "12");  // half to the even neighbour
    EXPECT_EQ(item("IT1"), "NULL,120.0,30.0");
    // Traced: Denim (row 2) is deleted. Felt's row 3, the last of step Cut, becomes the step's
    // placeholder with a NULL material, zero inches, quantity and sheets, and colour 'None', but
    // it keeps its old price, time and FPri. Placeholder 1 is untouched. Button (row 4) gets price
    // 20, time 12 and a NULL colour from the emptied box. The new Felt is row 8 on step '_' with
    // 7.5 inches, strip cut sheet -1, colour 'None' and a NULL FPri. The emptied description is
    // stored as NULL.
    EXPECT_EQ(rows("IT1"),
              "1,NULL,'Sew',2,0.0,0,0,0,'None',1,1.0,1 | "
              "3,NULL,'Cut',1,0.0,0,0,0,'None',12.5,45.0,3 | "
              "4,'Button','_',0,1.0,4,0,0,NULL,20,12.0,3 | "
              "8,'Felt','_',0,7.5,3,0,-1,'None',20,12.0,NULL");

    // A second Update changes the stored line instead of adding another.
    support::choose(w, "lstMaterial", "Felt");
    enter(w, "txtQty", "5");
    support::click(w, "cmdUpdate");
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM INVID WHERE FINVID = 'IT1' AND FMATERIAL = 'Felt'").toLong(),
        1);
    // Row 8 holds the new quantity 5: the saved line is updated in place, not added again.
    EXPECT_EQ(value("SELECT FQTY FROM INVID WHERE FINDEX = 8").toLong(), 5);

    // Shown again, the item reads what was saved: the new price, not the
    // placeholder's.
    support::choose(w, "lstID", "IT2");
    // Leaving and coming back rereads IT1 from the file.
    support::choose(w, "lstID", "IT1");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "20");
    EXPECT_EQ(support::textOf(w, "txtTime"), "12");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Felt"}));
}

// Units a packaging station adds while the item is only shown are not
// written over by a save that did not touch the stock; a count the user
// types is saved as typed.
TEST_F(InventoryEditTest, TheEditStartsFromTheStockAsStoredWhenItBegins) {
    QWidget& w = open();
    ASSERT_EQ(support::textOf(w, "txtItems"), "100");
    // The stock changes in the file after the item was shown.
    execute("UPDATE INVENTORY SET FITEMS = 112, FUSED = 31 WHERE FINVID = 'IT1'");
    support::setText(w, "txtDescript", "Seat covers");
    ASSERT_TRUE(editing(w));
    // The first change rereads the stock, giving 112 - 31 = 81 usable, and the save writes back
    // the values it reread.
    EXPECT_EQ(support::textOf(w, "txtItems"), "112");
    EXPECT_EQ(support::textOf(w, "lblUsable"), "81");
    support::click(w, "cmdUpdate");
    EXPECT_EQ(item("IT1"), "'Seat covers',112.0,31.0");

    support::choose(w, "lstID", "IT2");
    support::choose(w, "lstID", "IT1");
    execute("UPDATE INVENTORY SET FITEMS = 130 WHERE FINVID = 'IT1'");
    enter(w, "txtItems", "90");
    ASSERT_TRUE(editing(w));
    // The count typed at the first change wins over the stored 130: the edit begins from the file,
    // then keeps what was typed, and FUSED stays 31.
    EXPECT_EQ(support::textOf(w, "txtItems"), "90");
    support::click(w, "cmdUpdate");
    EXPECT_EQ(item("IT1"), "'Seat covers',90.0,31.0");
}

TEST_F(InventoryEditTest, ThePlaceholderOfAStepWithAMaterialGoesAtAnySave) {
    // Button joins step Sew, so Sew now has a material besides its placeholder, FINDEX 1.
    execute("UPDATE INVID SET FSTEP = 'Sew' WHERE FINDEX = 4");
    QWidget& w = open();
    support::setText(w, "txtDescript", "Seat covers");
    support::click(w, "cmdUpdate");
    // A save that changed only the description still drops placeholder 1; rows 2, 3 and 4 stay.
    EXPECT_EQ(value("SELECT group_concat(FINDEX) FROM INVID WHERE FINVID = 'IT1'").toString(),
              "2,3,4");
}

TEST_F(InventoryEditTest, RowsChangedElsewhereBeforeTheSaveAreWalkedAsTheyStand) {
    QWidget& w = open();
    support::choose(w, "lstMaterial", "Felt");
    support::click(w, "cmdRemove");
    // Another window removes the placeholder and moves Denim off step Cut.
    execute("DELETE FROM INVID WHERE FINDEX = 1");
    execute("UPDATE INVID SET FSTEP = '_', FSTEPORDER = 0 WHERE FINDEX = 2");
    // The save works on the rows as they stand now rather than as the window read them.
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    // Felt was the last of Cut now: it keeps the step.
    EXPECT_EQ(value("SELECT group_concat(FINDEX || ':' || ifnull(FMATERIAL, '-') || ':' || FSTEP) "
                    "FROM INVID WHERE FINVID = 'IT1'")
                  .toString(),
              "2:Denim:_,3:-:Cut,4:Button:_");
}

TEST_F(InventoryEditTest, RefusedEntriesWriteNothingAndKeepTheEdit) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> change;
        QString message;
        const char* line;     // the line selected afterwards
        const char* focused;  // the box with the focus, "" where the check leaves it
    };
    // Each case opens IT1 afresh. It must leave snapshot() unchanged, the edit open, the list as
    // it was, the named line selected and, where one is given, the named box focused.
    const Case cases[] = {
        {"a line without material", [](QWidget& w) { support::click(w, "cmdAdd"); },
         "Please Choose Material other than '" + kNoMaterial + "'", "", "cmbMaterial"},
        {"a quantity of 0",
         [](QWidget& w) {
             support::choose(w, "lstMaterial", "Denim");
             // The zero is stored into Denim's line on leaving; Update finds it after Button was
             // selected and goes back to Denim.
             enter(w, "txtQty", "0");
             support::choose(w, "lstMaterial", "Button");
         },
         "Please enter a quantity greater than zero.", "Denim", "txtQty"},
        {"a negative quantity",
         [](QWidget& w) {
             support::choose(w, "lstMaterial", "Felt");
             enter(w, "txtQty", "-2");
         },
         "Please enter a quantity greater than zero.", "Felt", "txtQty"},
        // Refused on leaving, the line kept its quantity: Update refuses again.
        {"a quantity refused on leaving",
         [this](QWidget& w) {
             support::choose(w, "lstMaterial", "Denim");
             dialogs->expectMessage(kQuantityRange);
             // 99999999999 exceeds 2,147,483,647, so leaving refuses it and Denim keeps its
             // quantity, while the box still holds the text.
             enter(w, "txtQty", "99999999999");
         },
         kQuantityRange, "Denim", "txtQty"},
        {"a quantity never left",
         [](QWidget& w) {
             support::choose(w, "lstMaterial", "Felt");
             // Never left, the text stays in the box and is checked only by Update.
             support::setText(w, "txtQty", "x");
         },
         kQuantityRange, "Felt", "txtQty"},
        {"an apostrophe in a colour",
         [](QWidget& w) {
             support::choose(w, "lstMaterial", "Felt");
             enter(w, "txtColor", "Rob's red");
             support::choose(w, "lstMaterial", "Button");
         },
         "The Color cannot contain a  '  in the name.", "Felt", ""},
        {"no time", [](QWidget& w) { support::setText(w, "txtTime", ""); },
         "Please enter Time per Unit", "Button", ""},
        {"a time that is no number", [](QWidget& w) { support::setText(w, "txtTime", "soon"); },
         "Time per Unit must be between\r-2,147,483,648 and 2,147,483,647 !", "Button", "txtTime"},
        {"no price", [](QWidget& w) { support::setText(w, "txtPrice", " "); },
         "Please enter Price per Unit", "Button", ""},
        {"a price that is no number", [](QWidget& w) { support::setText(w, "txtPrice", "$x"); },
         "Price per Unit must be between\r-$922,337,203,685,477.5808 to "
         "$922,337,203,685,477.5807 !",
         "Button", "txtPrice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = snapshot();
        QWidget& w = open();
        c.change(w);
        ASSERT_TRUE(editing(w));
        const QStringList lines = support::entries(w, "lstMaterial");
        dialogs->expectMessage(c.message);
        support::click(w, "cmdUpdate");
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(editing(w));
        EXPECT_EQ(support::entries(w, "lstMaterial"), lines);
        EXPECT_EQ(support::chosen(w, "lstMaterial"),
                  QString(c.line).isEmpty() ? kNoMaterial : c.line);
        if (*c.focused) {
            EXPECT_EQ(w.focusWidget(), support::find<QWidget>(w, c.focused));
        }
        support::click(w, "cmdClose");
        // The first cmdClose cancels the open edit and the second closes the window, so the next
        // case starts from the file.
        support::click(w, "cmdClose");
        settle();
    }
}

// --- New lines, colours and time ---------------------------------------------------

TEST_F(InventoryEditTest, ANewLineOfAPerItemMaterialStoresOneInch) {
    QWidget& w = openOn("IT2");
    support::click(w, "cmdAdd");
    EXPECT_TRUE(shown(w, "txtInches"));  // nothing chosen yet
    enter(w, "txtInches", "12");
    support::choose(w, "cmbMaterial", "Button");
    // Choosing the per-item Button hides the inches box; the 12 typed earlier is not stored, and
    // the line saves 1.0.
    EXPECT_FALSE(shown(w, "txtInches"));
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Denim", "Button"}));
    enter(w, "txtQty", "2.5");  // to the even neighbour
    EXPECT_EQ(support::textOf(w, "txtQty"), "2");
    // The empty choice leaves the line's material as it was.
    support::choose(w, "cmbMaterial", kNoMaterial);
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Denim", "Button"}));
    support::click(w, "cmdUpdate");
    // Row 5 is unchanged; the new row 8 takes the item's price 8 and time 30, colour 'None' and a
    // NULL FPri.
    EXPECT_EQ(rows("IT2"),
              "5,'Denim','_',0,20.0,1,0,0,'Red',8,30.0,2 | "
              "8,'Button','_',0,1.0,2,0,0,'None',8,30.0,NULL");
}

TEST_F(InventoryEditTest, IdsAndTextsWithApostrophesAndAccentsSaveUnchanged) {
    QWidget& w = openOn("O'Brien");
    support::setText(w, "txtDescript", "Chaise d'été");
    enter(w, "txtColor", "Grün-Blau");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    // quote() doubles the apostrophe in its output; the stored description is Chaise d'été.
    EXPECT_EQ(item("O'Brien"), "'Chaise d''été',1.0,0.0");
    EXPECT_EQ(rows("O'Brien"), "6,'Felt','_',0,5.0,3,0,0,'Grün-Blau',4,10.0,1");
}

// --- Entry boxes ---------------------------------------------------------------------

TEST_F(InventoryEditTest, EntryFiltersTakeBackRefusedKeys) {
    struct Case {
        const char* box;
        QString typed;
        QString shown;
        int beeps;
    };
    // The description takes 30 characters and the colour 15, counted in characters, so 15 ü
    // remain. The count boxes drop letters and the inches box drops a second point. Each dropped
    // key beeps once, while time and price take any text.
    const Case cases[] = {
        {"txtDescript", QString(31, 'x'), QString(30, 'x'), 1},
        {"txtColor", QString(16, QChar(0x00FC)), QString(15, QChar(0x00FC)), 1},
        {"txtItems", "1a2", "12", 1},
        {"txtQty", "x3", "3", 1},
        {"txtInches", "2.5.", "2.5", 1},
        {"txtTime", "soon", "soon", 0},  // tested by the save
        {"txtPrice", "free", "free", 0},
    };
    QWidget& w = openOn("IT2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const int before = ui::beepCount();
        support::typeOver(w, c.box, c.typed);
        EXPECT_EQ(support::textOf(w, c.box), c.shown);
        EXPECT_EQ(ui::beepCount() - before, c.beeps);
        EXPECT_TRUE(editing(w));
        // Typing started an edit on IT2; cmdClose cancels it and leaves the window for the next
        // case.
        support::click(w, "cmdClose");
    }
}

TEST_F(InventoryEditTest, LeavingABoxChecksItAndStoresIntoTheLine) {
    QWidget& w = openOn("IT2");
    enter(w, "txtItems", "");
    EXPECT_EQ(support::textOf(w, "txtItems"), "0");
    // An emptied count becomes 0 on leaving, and IT2's usable becomes 0 - 0 = 0.
    EXPECT_EQ(support::textOf(w, "lblUsable"), "0");
    dialogs->expectMessage("quantity must be between\r-2,147,483,648 and 2,147,483,647 !");
    // 3000000000 exceeds 2,147,483,647 and is refused on leaving.
    enter(w, "txtQty", "3000000000");
    enter(w, "txtInches", "");
    // An emptied inches box also becomes 0, and that is stored into Denim's line.
    EXPECT_EQ(support::textOf(w, "txtInches"), "0");
    support::click(w, "cmdAdd");
    // Adding a line and coming back to Denim redisplays what the line holds.
    support::choose(w, "lstMaterial", "Denim");
    // The refused quantity never reached the line.
    EXPECT_EQ(support::textOf(w, "txtQty"), "1");
    EXPECT_EQ(support::textOf(w, "txtInches"), "0");
}

// --- The lock ----------------------------------------------------------------------

TEST_F(InventoryEditTest, AnItemHeldByAnotherWorkspaceRefusesTheFirstChange) {
    db::Workspace other("Other");
    db::Database otherDb = other.openDatabase(database->path());
    db::Recordset held = otherDb.openRecordset("SELECT * FROM INVENTORY WHERE FINVID = 'IT1'");
    // Another workspace in this process takes IT1's INVENTORY row with an open edit.
    held.edit();
    QWidget& w = open();
    dialogs->expectMessage(kLocked);
    support::typeOver(w, "txtDescript", "M");
    // The typed key is taken back and no edit begins.
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Seat cover");
    EXPECT_FALSE(editing(w));

    held.cancelUpdate();
    support::typeOver(w, "txtDescript", "M");
    EXPECT_TRUE(editing(w));
    // Now this window holds it.
    EXPECT_THROW(held.edit(), db::DbError);
    support::click(w, "cmdClose");  // Cancel lets it go
    held.edit();
    held.cancelUpdate();
    // The recordset, database and workspace are closed in that order.
    held.close();
    otherDb.close();
    other.close();
}

TEST_F(InventoryEditTest, AnOpenEditShutsOutOtherProgramsUntilItEnds) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    enum class End { Update, Cancel, No };
    // Each way of ending an edit must let the row go: Update, Cancel, and No to the save question
    // when switching items.
    for (End end : {End::Update, End::Cancel, End::No}) {
        SCOPED_TRACE(static_cast<int>(end));
        QWidget& w = open();
        EXPECT_TRUE(peerCanEdit(peer, "IT1"));  // showing holds nothing
        support::click(w, "chkSCS");
        ASSERT_TRUE(editing(w));
        // As the packaging station tests the item before adding packed units.
        EXPECT_FALSE(peerCanEdit(peer, "IT1"));
        // Only the edited item's row is held; IT2 stays free.
        EXPECT_TRUE(peerCanEdit(peer, "IT2"));
        switch (end) {
            case End::Update:
                support::click(w, "cmdUpdate");
                break;
            case End::Cancel:
                support::click(w, "cmdClose");
                break;
            case End::No:
                dialogs->expectMessage(kQuestion, ui::Answer::No);
                support::choose(w, "lstID", "IT2");
                break;
        }
        EXPECT_FALSE(editing(w));
        EXPECT_TRUE(peerCanEdit(peer, "IT1"));
        support::click(w, "cmdClose");
        settle();
    }
    // The other program's edit refuses this window's first change.
    ASSERT_EQ(peer.send(QString("edit INVENTORY %1").arg(inventoryRow("IT1"))), "ok");
    QWidget& w = open();
    dialogs->expectMessage(kLocked);
    support::click(w, "chkCS");
    // The refused click is undone, and the box stays unchecked.
    EXPECT_FALSE(support::find<QCheckBox>(w, "chkCS")->isChecked());
    EXPECT_FALSE(editing(w));
    ASSERT_EQ(peer.send("cancel"), "ok");
}

// Another office program saved the shown item meanwhile, with a new
// description and a material removed: the first change shows the item as
// stored and says so, holding nothing; the edit then starts from it, and the
// save neither brings the material back nor the older description.
TEST_F(InventoryEditTest, AChangeSavedElsewhereSinceTheItemWasShownIsShownFirst) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = open();
    ASSERT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Denim", "Felt"}));
    ASSERT_EQ(peer.send("exec UPDATE INVENTORY SET FDESCRIPT = 'Bench cover' WHERE FINVID = 'IT1'"),
              "ok 1");
    ASSERT_EQ(peer.send("exec DELETE FROM INVID WHERE FINDEX = 3"), "ok 1");
    // Expected at the first change, which finds that the stored item differs from the one shown.
    dialogs->expectMessage(kChangedElsewhere);
    support::typeOver(w, "txtTime", "5");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Bench cover");
    // The typed 5 is dropped: the window shows the stored item and holds nothing.
    EXPECT_EQ(support::textOf(w, "txtTime"), "45");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Denim"}));
    EXPECT_TRUE(peerCanEdit(peer, "IT1"));

    support::typeOver(w, "txtTime", "50");
    ASSERT_TRUE(editing(w));
    support::click(w, "cmdUpdate");
    EXPECT_EQ(item("IT1"), "'Bench cover',100.0,30.0");
    EXPECT_EQ(count("INVID WHERE FINVID = 'IT1' AND FMATERIAL = 'Felt'"), 0);
    // The next change starts the edit from the reread item. The save writes time 50 to the two
    // material lines left, Denim and Button, and Felt stays gone.
    EXPECT_EQ(count("INVID WHERE FINVID = 'IT1' AND FMINPER = 50"), 2);
}

TEST_F(InventoryEditTest, AfterARefusedLockTheListAgreesWithTheStoredLines) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QString("edit INVENTORY %1").arg(inventoryRow("IT1"))), "ok");
    struct Case {
        const char* name;
        std::function<void(QWidget&)> change;
        const char* selected;
    };
    // Each refused change must restore the three stored lines; selected is the line left chosen,
    // which cmbMaterial also shows.
    const Case cases[] = {
        {"Add", [](QWidget& w) { support::click(w, "cmdAdd"); }, "Felt"},
        {"Remove the last",
         [](QWidget& w) {
             support::choose(w, "lstMaterial", "Felt");
             support::click(w, "cmdRemove");
         },
         "Denim"},
        {"Remove the first", [](QWidget& w) { support::click(w, "cmdRemove"); }, "Button"},
        {"a material",
         [](QWidget& w) {
             support::choose(w, "lstMaterial", "Denim");
             support::choose(w, "cmbMaterial", "Felt");
         },
         "Denim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& w = open();
        dialogs->expectMessage(kLocked);
        c.change(w);
        EXPECT_FALSE(editing(w));
        EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Denim", "Felt"}));
        EXPECT_EQ(support::chosen(w, "lstMaterial"), c.selected);
        EXPECT_EQ(support::textOf(w, "cmbMaterial"), c.selected);
        support::click(w, "cmdClose");
        settle();
    }
    // Once free, a save stores the lines the list shows.
    ASSERT_EQ(peer.send("cancel"), "ok");
    const std::string before = rows("IT1");
    QWidget& w = open();
    support::click(w, "chkCS");
    // Checking and unchecking chkCS starts an edit without changing any value.
    support::click(w, "chkCS");
    support::click(w, "cmdUpdate");
    // The save keeps FINDEX 1 to 4 and every stored value, so unchanged lines are not rewritten
    // under new indexes.
    EXPECT_EQ(value("SELECT group_concat(FINDEX) FROM INVID WHERE FINVID = 'IT1'").toString(),
              "1,2,3,4");
    EXPECT_EQ(rows("IT1"), before);
}

TEST_F(InventoryEditTest, ASaveMeetingAHeldRowFailsWholeAndARetryStoresEachLineOnce) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = open();
    support::click(w, "cmdAdd");
    support::choose(w, "cmbMaterial", "Denim");
    enter(w, "txtQty", "2");
    support::setText(w, "txtPrice", "30");
    const std::string before = snapshot();
    // The step's placeholder, which the save rewrites after storing the new line.
    const qint64 placeholder = value("SELECT rowid FROM INVID WHERE FINDEX = 1").toLong();
    // The peer holds that INVID row, so the save cannot complete.
    ASSERT_EQ(peer.send(QString("edit INVID %1").arg(placeholder)), "ok");

    dialogs->expectMessage(kSaveFailed);
    support::click(w, "cmdUpdate");
    // Nothing is written, the new line included, and the edit keeps its four lines and the typed
    // price.
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::entries(w, "lstMaterial"),
              QStringList({"Button", "Denim", "Felt", "Denim"}));
    EXPECT_EQ(support::textOf(w, "txtPrice"), "30");
    // The item is held again by the open edit.
    ASSERT_EQ(peer.send("cancel"), "ok");
    // After the failure the window holds IT1's row again.
    EXPECT_FALSE(peerCanEdit(peer, "IT1"));

    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM INVID WHERE FINVID = 'IT1' AND FMATERIAL = 'Denim'").toLong(),
        2);
    // Retried, the save stores the new Denim once, two in all, and writes price 30 to IT1's four
    // material lines: Button, Denim, Felt and the new Denim.
    EXPECT_EQ(value("SELECT COUNT(*) FROM INVID WHERE FMONEY = 30").toLong(), 4);
    EXPECT_TRUE(peerCanEdit(peer, "IT1"));
}

TEST_F(InventoryEditTest, AnItemTakenWhileTheSaveFailedEndsTheEdit) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = open();
    support::setText(w, "txtDescript", "Mine");
    // The edit has begun and holds IT1; the peer then takes Denim's row 2, so the save fails.
    ASSERT_EQ(peer.send(QString("edit INVID %1")
                            .arg(value("SELECT rowid FROM INVID WHERE FINDEX = 2").toLong())),
              "ok");
    db::Workspace other("Other");
    db::Database otherDb = other.openDatabase(database->path());
    db::Recordset taken;
    // At the probe point "inventory.reedit", another workspace takes IT1's INVENTORY row, so the
    // window cannot hold the item again after the failed save.
    setWriteProbe([&](const char* point) {
        if (QString(point) != "inventory.reedit") return;
        taken = otherDb.openRecordset("SELECT * FROM INVENTORY WHERE FINVID = 'IT1'");
        taken.edit();
    });
    // The failure is reported first, then the lost lock. The edit ends and the window shows the
    // stored description.
    dialogs->expectMessage(kSaveFailed).expectMessage(kLocked);
    support::click(w, "cmdUpdate");
    // The probe is removed before anything else writes.
    setWriteProbe(nullptr);
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Seat cover");
    taken.cancelUpdate();
    taken.close();
    otherDb.close();
    other.close();
    ASSERT_EQ(peer.send("cancel"), "ok");
}

// --- The save question and Cancel ----------------------------------------------------

TEST_F(InventoryEditTest, TheSaveQuestionOnSwitchingItemsAndOnClosing) {
    enum class Leave { OtherItem, CloseBox };
    struct Case {
        Leave leave;
        ui::Answer answer;
    };
    // Every pairing of leaving by another item or by the close box with the answers Yes, No and
    // Cancel.
    const Case cases[] = {
        {Leave::OtherItem, ui::Answer::Yes},    {Leave::OtherItem, ui::Answer::No},
        {Leave::OtherItem, ui::Answer::Cancel}, {Leave::CloseBox, ui::Answer::Yes},
        {Leave::CloseBox, ui::Answer::No},      {Leave::CloseBox, ui::Answer::Cancel},
    };
    for (const Case& c : cases) {
        // The trace encodes each case as leave times ten plus answer.
        SCOPED_TRACE(static_cast<int>(c.leave) * 10 + static_cast<int>(c.answer));
        execute("UPDATE INVENTORY SET FDESCRIPT = 'Seat cover' WHERE FINVID = 'IT1'");
        // The stored values are reset each round, since a Yes saves them.
        execute("UPDATE INVID SET FQTY = 2 WHERE FINDEX = 2");
        QPointer<QWidget> w = &open();
        support::choose(*w, "lstMaterial", "Denim");
        support::setText(*w, "txtDescript", "Changed");
        // Left in the box when the window closes: it reaches the line.
        support::setText(*w, "txtQty", "9");
        dialogs->expectMessage(kQuestion, c.answer);
        if (c.leave == Leave::OtherItem)
            support::choose(*w, "lstID", "IT2");
        else
            ui::outerFrame(w)->close();
        settle();
        const ui::ShownDialog& asked = dialogs->shown().back();
        // The question defaults to Cancel.
        EXPECT_EQ(asked.defaultButton, ui::Answer::Cancel);
        const bool saved = c.answer == ui::Answer::Yes;
        EXPECT_EQ(item("IT1"), saved ? "'Changed',100.0,30.0" : "'Seat cover',100.0,30.0");
        // Only closing with Yes saves the 9 still in the box; switching items with Yes saves the
        // description, but Denim keeps 2.
        EXPECT_EQ(value("SELECT FQTY FROM INVID WHERE FINDEX = 2").toLong(),
                  saved && c.leave == Leave::CloseBox ? 9 : 2);
        // Cancel keeps the item, the selected line and the typed description, and the edit stays
        // open.
        if (c.answer == ui::Answer::Cancel) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "lstID"), "IT1");
            EXPECT_EQ(support::chosen(*w, "lstMaterial"), "Denim");
            EXPECT_EQ(support::textOf(*w, "txtDescript"), "Changed");
        } else if (c.leave == Leave::CloseBox) {
            // Yes or No at the close box closes the window and enables its menu item again.
            EXPECT_FALSE(w);
            EXPECT_TRUE(host->item("inventoryEdit")->isEnabled());
        } else {
            EXPECT_FALSE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "lstID"), "IT2");
            EXPECT_EQ(support::textOf(*w, "txtDescript"), "");
        }
        if (w) {
            // An edit still open needs one cmdClose to cancel it before the next one closes the
            // window.
            if (editing(*w)) support::click(*w, "cmdClose");
            support::click(*w, "cmdClose");
            settle();
        }
    }
}

TEST_F(InventoryEditTest, YesWithARefusedSaveKeepsTheItemAndTheEdit) {
    QWidget& w = open();
    support::click(w, "cmdAdd");
    // Yes runs the save, which refuses the new line without a material; the list stays on IT1 with
    // its four lines, the new one included.
    dialogs->expectMessage(kQuestion, ui::Answer::Yes)
        .expectMessage("Please Choose Material other than '" + kNoMaterial + "'");
    support::choose(w, "lstID", "IT2");
    EXPECT_EQ(support::chosen(w, "lstID"), "IT1");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::entries(w, "lstMaterial").size(), 4);
}

// A click or a key in the id list while editing, refused at the question
// (Cancel, or Yes with a save that a check refuses): the list stays on, and
// highlights, the item being edited, and Update then saves it.
TEST_F(InventoryEditTest, ARefusedLeaveKeepsTheListOnTheEditedItem) {
    for (const bool key : {false, true}) {
        for (const bool saveRefused : {false, true}) {
            SCOPED_TRACE(std::string(key ? "key" : "click") + (saveRefused ? ", refused" : ""));
            QPointer<QWidget> w = &open();
            support::setText(*w, "txtDescript", "Seat covers");
            // An empty time makes the save behind Yes refuse.
            if (saveRefused) support::setText(*w, "txtTime", "");
            dialogs->expectMessage(kQuestion, saveRefused ? ui::Answer::Yes : ui::Answer::Cancel);
            if (saveRefused) dialogs->expectMessage("Please enter Time per Unit");
            if (key)
                support::pressKey(*w, "lstID", Qt::Key_Down);
            else
                support::clickEntry(*w, "lstID", "IT3");
            // Every queued message was shown.
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(support::chosen(*w, "lstID"), "IT1");
            EXPECT_EQ(support::highlighted(*w, "lstID"), QStringList{"IT1"});
            EXPECT_TRUE(editing(*w));
            EXPECT_EQ(support::textOf(*w, "txtDescript"), "Seat covers");

            // With the time restored, Update saves the description.
            if (saveRefused) support::setText(*w, "txtTime", "45");
            support::click(*w, "cmdUpdate");
            EXPECT_EQ(item("IT1"), "'Seat covers',100.0,30.0");
            // The stored description is reset for the next round.
            execute("UPDATE INVENTORY SET FDESCRIPT = 'Seat cover' WHERE FINVID = 'IT1'");
            support::click(*w, "cmdClose");
            settle();
        }
    }
}

TEST_F(InventoryEditTest, CancelRestoresEveryValueFromTheFile) {
    QWidget& w = open();
    support::setText(w, "txtDescript", "Changed");
    support::setText(w, "txtPrice", "99");
    support::click(w, "cmdRemove");  // Button
    support::click(w, "cmdAdd");
    support::choose(w, "cmbMaterial", "Felt");
    support::choose(w, "lstMaterial", "Denim");
    support::click(w, "chkCS");
    // With an edit open, cmdClose cancels it and rereads every value.
    support::click(w, "cmdClose");
    EXPECT_FALSE(editing(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_EQ(support::textOf(w, "txtDescript"), "Seat cover");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "12.5");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Denim", "Felt"}));
    support::choose(w, "lstMaterial", "Denim");
    // Denim's stored cut-sheet flag, -1, shows checked again.
    EXPECT_TRUE(support::find<QCheckBox>(w, "chkCS")->isChecked());
}

}  // namespace
