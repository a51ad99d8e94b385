/*
 * Tests the Remove Inventory window through its widgets. Each test opens the window over the
 * seeded inventory, selects items in ArchList, queues the answer to the caution and any following
 * message, clicks Remove, and checks the tables through items(). The seed gives IT1 three INVID
 * rows and a BRKDWN line, IT2 jobs J1 and J2 (J2 in two splits), and IT3 and O'Brien one row each.
 * A peer process holds rows or commits a job, to test failures and races. A refused press must
 * leave the data, the selection and an enabled window.
 */
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/ui/ChildWindows.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

const QString kCaution =
    "Caution: DELETED RECORDS CANNOT BE RECOVERED\rAre you sure you wish to continue?";
const QString kFailed =
    "Unable to delete records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to delete at one time.\r"
    "Please try again later or select fewer records.";
const QString kEmptied = "All records in Inventory Database have been removed\rUnable to Delete.";
const QString kNoInventory =
    "No Inventory records exist in the database\r"
    "Select Add New Inventory from the Inventory menu to create inventory.";
// The shown message appends each job using the item after a "\r", in order.
const QString kInUse =
    "This Inventory ID is being used\rby the following jobs and cannot be deleted.";

// IT1 (two material rows and a step placeholder, a material-instance line),
// IT2 made by J2 (two splits) and J1, IT3, O'Brien.
class DeleteInventoryTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INVENTORY (FINVID, FDESCRIPT) VALUES ('IT1', 'A'), ('IT2', 'B'), "
             "('IT3', 'C'), ('O''Brien', 'D')",
             {}},
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) VALUES "
             "('IT1', 'Denim', 'Cut', 1), ('IT1', NULL, 'Sew', 2), ('IT1', 'Felt', '_', 0), "
             "('IT2', 'Denim', '_', 0), ('IT3', 'Felt', '_', 0), ('O''Brien', 'Felt', '_', 0)",
             {}},
            {"INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J2', 'a', 'IT2'), "
             "('J2', 'b', 'IT2'), ('J1', 'a', 'IT2')",
             {}},
            {"INSERT INTO BRKDWN (FINVID, FMATERIAL) VALUES ('IT1', 'Denim')", {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    QString windowUnderTest() const override { return "DeleteInventory"; }
    static QListWidget* list(QWidget& w) { return support::find<QListWidget>(w, "ArchList"); }
    // The selection is cleared first, then every item whose text is exactly one of ids is
    // selected.
    static void choose(QWidget& w, const QStringList& ids) {
        list(w)->clearSelection();
        for (int i = 0; i < list(w)->count(); ++i)
            if (ids.contains(list(w)->item(i)->text())) list(w)->item(i)->setSelected(true);
    }
    // The items and how many INVID rows each keeps.
    QString items() {
        // The result is one "ID:count" per inventory item in ID order, where count is its INVID
        // rows. Before any removal it is "IT1:3 IT2:1 IT3:1 O'Brien:1".
        return value(
                   "SELECT group_concat(r, ' ') FROM (SELECT i.FINVID || ':' || (SELECT count(*) "
                   "FROM INVID d WHERE d.FINVID = i.FINVID) AS r FROM INVENTORY i ORDER BY "
                   "i.FINVID)")
            .toString();
    }
};

TEST_F(DeleteInventoryTest, RemovesEveryChosenItemWithAllItsRowsAndKeepsItsInstances) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "Remove Inventory");
    EXPECT_FALSE(host->item("DeleteInventory")->isEnabled());
    EXPECT_EQ(support::entries(w, "ArchList"), QStringList({"IT1", "IT2", "IT3", "O'Brien"}));
    EXPECT_EQ(support::textOf(w, "CmdArch"), "Remove");
    EXPECT_EQ(list(w)->selectionMode(), QAbstractItemView::ExtendedSelection);
    choose(w, {"IT1", "O'Brien"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    EXPECT_EQ(dialogs->shown().back().icon, ui::Icon::Stop);
    EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::No);
    // IT1 and O'Brien disappear with all of their INVID rows, including IT1's steps.
    EXPECT_EQ(items(), "IT2:1 IT3:1");
    // IT1's BRKDWN line is kept, although its item is gone.
    EXPECT_EQ(count("BRKDWN WHERE FINVID = 'IT1'"), 1);
    EXPECT_EQ(support::entries(w, "ArchList"), QStringList({"IT2", "IT3"}));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(DeleteInventoryTest, AnItemAJobMakesStopsThePressAndNamesItsJobsOnce) {
    QWidget& w = open();
    choose(w, {"IT1", "IT2", "IT3"});
    // IT2 is used by J1 and J2. J2 is named once despite its two splits, and the refusal removes
    // none of the selected items, not even the unused IT1 and IT3.
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kInUse + "\rJ1\rJ2");
    support::click(w, "CmdArch");
    EXPECT_EQ(items(), "IT1:3 IT2:1 IT3:1 O'Brien:1");
    EXPECT_EQ(list(w)->selectedItems().size(), 3);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(DeleteInventoryTest, NoAndNothingChosenRemoveNothing) {
    QWidget& w = open();
    choose(w, {"IT3"});
    dialogs->expectMessage(kCaution, ui::Answer::No);
    support::click(w, "CmdArch");
    // With nothing selected, the caution is still asked, and Yes removes nothing.
    list(w)->clearSelection();
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    EXPECT_EQ(items(), "IT1:3 IT2:1 IT3:1 O'Brien:1");
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(DeleteInventoryTest, AnItemHeldByAnotherProgramFailsThePressAndTheListStays) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 rowid = value("SELECT rowid FROM INVENTORY WHERE FINVID = 'IT3'").toLong();
    // The peer holds IT3's row, so the whole press fails and IT1 also stays.
    ASSERT_EQ(peer.send(QString("edit INVENTORY %1").arg(rowid)), "ok");
    QWidget& w = open();
    choose(w, {"IT1", "IT3"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kFailed);
    support::click(w, "CmdArch");
    EXPECT_EQ(items(), "IT1:3 IT2:1 IT3:1 O'Brien:1");
    EXPECT_EQ(list(w)->selectedItems().size(), 2);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(peer.send("cancel"), "ok");
}

TEST_F(DeleteInventoryTest, AJobMadeMeanwhileRefusesThePressWithTheInUseMessage) {
    // Another office makes a job of IT1 and commits it while this press
    // waits for the write lock, after the first test found no job.
    execute("CREATE TABLE T (FNAME VARCHAR(10))");
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer adds job J9 using IT1 inside a transaction, then holds it before committing, as the
    // test's comment describes.
    ASSERT_EQ(peer.send("begin"), "ok");
    ASSERT_EQ(peer.send("exec INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J9', 'a', 'IT1')"),
              "ok 1");
    peer.write("hold 700");
    peer.write("commit");
    // Waiting for "held" ensures the peer is holding its transaction before the window opens and
    // the press runs.
    ASSERT_EQ(peer.readLine(), "held");
    QWidget& w = open();
    choose(w, {"IT1", "IT3"});
    // The in-use check runs again once the lock is obtained, so it finds the newly committed J9
    // and refuses the press.
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kInUse + "\rJ9");
    support::click(w, "CmdArch");
    EXPECT_EQ(items(), "IT1:3 IT2:1 IT3:1 O'Brien:1");
    EXPECT_EQ(list(w)->selectedItems().size(), 2);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(DeleteInventoryTest, RemovingTheLastItemsClosesTheWindow) {
    // With no jobs, every item may be removed.
    execute("DELETE FROM INFO");
    QPointer<QWidget> w = &open();
    choose(*w, {"IT1", "IT2", "IT3", "O'Brien"});
    // Removing every item shows kEmptied and closes the window; the pointer then reads null.
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kEmptied);
    support::click(*w, "CmdArch");
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count("INVID"), 0);
    EXPECT_TRUE(host->item("DeleteInventory")->isEnabled());

    // Opening it again with no inventory shows kNoInventory and loads no window.
    dialogs->expectMessage(kNoInventory);
    host->open("DeleteInventory");
    settle();
    EXPECT_EQ(host->loaded("DeleteInventory"), nullptr);
}

}  // namespace
