/*
 * Drives the material-removal window against a seeded catalogue and checks which MATIND rows
 * survive each press of the Remove button. Each test opens the window and marks list entries with
 * choose. It queues the dialogs it expects, in order, before clicking, and then compares names()
 * with the expected catalogue. The cases are a declined confirmation, removal across letter case,
 * a material still named by inventory items, a row held by a peer process, an item that takes up
 * the material between the check and the write, and removal of the last materials.
 */
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "core/WriteProbe.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Carriage returns split each message into lines, so every expected text must keep its \r exactly
// as the window builds it.
const QString kCaution =
    "Caution: DELETED RECORDS CANNOT BE RECOVERED\rAre you sure you wish to continue?";
const QString kNone =
    "No Material records exist in the database\r"
    "Select Add New Material from the Material menu to create a material.";
// Shown once every MATIND row is gone; the window then closes.
const QString kAllRemoved = "All records in Material Database have been removed\rUnable to Delete.";
// Shown when any chosen row cannot go; the test cases at 98 and 113 expect the catalogue unchanged
// afterwards.
const QString kFailed =
    "Unable to delete records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to delete at one time.\r"
    "Please try again later or select fewer records.";

// Denim is used by two items; Cotton stands twice, in two letter cases;
// Felt only by cutting records and an instance line.
class DeleteMaterialTest : public support::OfficeTest {
protected:
    // MATIND rows go in this order, so names() reads Button,Cotton,COTTON,Denim,Felt by rowid. IT1
    // names Denim twice, once as lower-case denim, yet the expected message at 89 lists IT1 only
    // once.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Button', 0.1, 0), "
             "('Cotton', 1, -1), ('COTTON', 2, -1), ('Denim', 2.5, -1), ('Felt', 1, 0)",
             {}},
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) VALUES "
             "('IT2', 'Denim', '_', 0), ('IT1', 'denim', 'Cut', 1), ('IT1', 'Denim', 'Sew', 2)",
             {}},
            {"INSERT INTO CUTS (FJOB, FMATERIAL) VALUES ('J1', 'Felt')", {}},
            {"INSERT INTO BRKDWN (FINVID, FMATERIAL) VALUES ('IT9', 'Felt')", {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    QString windowUnderTest() const override { return "DeleteMaterial"; }
    // Clearing first makes each call replace the selection. MatchExactly is case-sensitive, so
    // Cotton and COTTON are separate entries, and [0] requires the text to be listed.
    static void choose(QWidget& w, const QStringList& lines) {
        auto* list = support::find<QListWidget>(w, "ArchList");
        list->clearSelection();
        for (const QString& line : lines)
            list->findItems(line, Qt::MatchExactly)[0]->setSelected(true);
    }
    // The inner ORDER BY rowid keeps group_concat in insertion order, so names() can be compared
    // with one fixed string.
    QString names() {
        return value(
                   "SELECT group_concat(FMATERIAL, ',') FROM (SELECT FMATERIAL FROM MATIND "
                   "ORDER BY rowid)")
            .toString();
    }
};

TEST_F(DeleteMaterialTest, ListsTheCatalogueAndRemovesEveryRowOfTheChosenNames) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "Remove Material(s)");
    EXPECT_EQ(support::textOf(w, "CmdArch"), "Remove");
    // The menu item stays disabled while the window is open; the test at 130 sees it enabled again
    // after the window closes.
    EXPECT_FALSE(host->item("DeleteMaterial")->isEnabled());
    EXPECT_EQ(support::entries(w, "ArchList"),
              QStringList({"Button", "Cotton", "COTTON", "Denim", "Felt"}));

    // No at the question removes nothing.
    choose(w, {"Button"});
    dialogs->expectMessage(kCaution, ui::Answer::No);
    support::click(w, "CmdArch");
    EXPECT_EQ(names(), "Button,Cotton,COTTON,Denim,Felt");
    // The caution question defaults to No, so pressing Enter keeps the records.
    EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::No);

    // One entry of a name takes every row of it; Felt goes although cutting
    // records and an instance line still name it.
    choose(w, {"COTTON", "Felt"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(w, "CmdArch");
    EXPECT_EQ(names(), "Button,Denim");
    EXPECT_EQ(support::entries(w, "ArchList"), QStringList({"Button", "Denim"}));
    EXPECT_EQ(count("CUTS WHERE FMATERIAL = 'Felt'"), 1);
    EXPECT_EQ(count("BRKDWN WHERE FMATERIAL = 'Felt'"), 1);
}

// Denim is named by IT1 and IT2, so Button and Felt, though unused, stay as well; the item ids
// follow the message one per line.
TEST_F(DeleteMaterialTest, AUsedMaterialListsItsItemsAndNoneOfTheChoiceGoes) {
    QWidget& w = open();
    choose(w, {"Button", "Denim", "Felt"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes)
        .expectMessage(
            "This material is used in the following\rInventory ID's and cannot be deleted."
            "\rIT1\rIT2");
    support::click(w, "CmdArch");
    EXPECT_EQ(names(), "Button,Cotton,COTTON,Denim,Felt");
    // The window stays usable for another choice.
    EXPECT_TRUE(w.isEnabled());
}

// COLLATE BINARY picks the upper-case COTTON row for the peer to hold. Choosing Cotton still
// reaches it, because one entry of a name takes every row of it, so Button is kept too.
TEST_F(DeleteMaterialTest, ARowHeldByAnotherProgramFailsTheWholeRemoval) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 held =
        value("SELECT rowid FROM MATIND WHERE FMATERIAL = 'COTTON' COLLATE BINARY").toLong();
    ASSERT_EQ(peer.send(QString("edit MATIND %1").arg(held)), "ok");
    QWidget& w = open();
    choose(w, {"Button", "Cotton"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kFailed);
    support::click(w, "CmdArch");
    EXPECT_EQ(names(), "Button,Cotton,COTTON,Denim,Felt");
    EXPECT_EQ(support::entries(w, "ArchList").size(), 5);
    // Releases the peer's hold before the test ends.
    ASSERT_EQ(peer.send("cancel"), "ok");
}

TEST_F(DeleteMaterialTest, AnItemTakingUpTheMaterialMeanwhileFailsTheRemoval) {
    // Between the test before the transaction and the transaction, another
    // program gives an item the material: the test inside finds it.
    QWidget& w = open();
    choose(w, {"Button", "Felt"});
    // The probe is called at named points of the write. At "materials.tested" it adds an item
    // naming 'FELT' in upper case, so only a check inside the transaction, matching regardless of
    // case, sees it.
    setWriteProbe([this](const char* point) {
        if (QString(point) == "materials.tested")
            execute(
                "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) VALUES "
                "('IT3', 'FELT', '_', 0)");
    });
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kFailed);
    support::click(w, "CmdArch");
    // Cleared because the probe captures this and would insert again at any later matching point.
    setWriteProbe(nullptr);
    EXPECT_EQ(names(), "Button,Cotton,COTTON,Denim,Felt");
}

TEST_F(DeleteMaterialTest, RemovingTheLastMaterialsClosesTheWindow) {
    // With no INVID rows, no material is in use, so all five can be removed.
    execute("DELETE FROM INVID");
    QPointer<QWidget> w = &open();
    choose(*w, {"Button", "Cotton", "COTTON", "Denim", "Felt"});
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kAllRemoved);
    support::click(*w, "CmdArch");
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count("MATIND"), 0);
    EXPECT_TRUE(host->item("DeleteMaterial")->isEnabled());

    // With MATIND empty, opening says kNone and loads no window.
    dialogs->expectMessage(kNone);
    host->open("DeleteMaterial");
    settle();
    EXPECT_EQ(host->loaded("DeleteMaterial"), nullptr);
}

}  // namespace
