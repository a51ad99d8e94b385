/*
 * Drives the "materialEdit" window, titled Material Database, over a seeded MATIND catalogue.
 * Choosing a list entry shows its name, its price and whether it is priced per inch. The first
 * change starts an edit that holds the row against another process, and Update stores it.
 * Switching entries or closing with an open edit asks kQuestion. The menu item stays disabled
 * while the window is loaded. Denim is also named in INVID, CUTS and BRKDWN, so the rename test
 * can check that those tables keep the old name.
 */
#include <string>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "platform/ui/ChildWindows.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// The question offers Yes, No and Cancel, and Cancel is its default button.
const QString kQuestion = "Current Material has been edited. Save Changes?";
const QString kNoMaterials = "No materials exist in the database.";
const QString kLocked = "This material is being edited by another user.\rPlease try again later.";
const QString kGone = "This material no longer exists in the database.";
const QString kExists = "This material already exists in the database";
const QString kUpdateFailed = "Unable to update material.  Please try again later.";

// Four materials, Felt with neither price nor unit; Denim used by an item,
// a cutting record and an instance line.
class MaterialEditTest : public support::OfficeTest {
protected:
    // Seeded in Button, Denim, Felt, Velvet order, so rowid 1 is Button. catalogue() lists rows in
    // that rowid order, not in list order.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Button', 0.1, 0), "
             "('Denim', 2.5, -1), ('Felt', NULL, NULL), ('Velvet', 12, -1)",
             {}},
            {"INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) VALUES "
             "('IT1', 'Denim', '_', 0)",
             {}},
            {"INSERT INTO CUTS (FJOB, FMATERIAL) VALUES ('J1', 'Denim')", {}},
            {"INSERT INTO BRKDWN (FINVID, FMATERIAL) VALUES ('IT1', 'Denim')", {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }

    // The name the fixture's open() loads and the name the host's menu item answers to.
    QString windowUnderTest() const override { return "materialEdit"; }
    QWidget& openOn(const QString& material) {
        QWidget& w = open();
        support::choose(w, "lstMaterial", material);
        return w;
    }
    static bool perInch(QWidget& w) {
        return support::find<QRadioButton>(w, "optInch")->isChecked();
    }
    // The catalogue as the file holds it, names exactly as stored.
    std::string catalogue() {
        return value(
                   "SELECT group_concat(r, ' | ') FROM (SELECT FMATERIAL || ',' || "
                   "quote(FPRICE) || ',' || quote(FINCHES) AS r FROM MATIND ORDER BY rowid)")
            .toString()
            .toStdString();
    }
    qint64 rowOf(const char* material) {
        // COLLATE BINARY makes Denim and DENIM different rows when an older file holds both.
        return value("SELECT rowid FROM MATIND WHERE FMATERIAL = ? COLLATE BINARY",
                     {db::Value(material)})
            .toLong();
    }
    bool peerCanEdit(support::PeerProcess& peer, const char* material) {
        return OfficeTest::peerCanEdit(peer, "MATIND", rowOf(material));
    }
    // With an open edit the first CmdClose only ends the edit, as the Cancel case of the lock test
    // shows, and the second click closes the window.
    void closeWindow(QWidget& w) {
        if (editing(w)) support::click(w, "CmdClose");
        support::click(w, "CmdClose");
        settle();
    }
};

// --- Showing --------------------------------------------------------------------

TEST_F(MaterialEditTest, OpensOnTheFirstMaterialAndShowsEachAsStored) {
    // The window opens on the first entry in list order, shows it without starting an edit, and
    // keeps Update disabled.
    QWidget& w = open();
    EXPECT_FALSE(host->item("materialEdit")->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Material Database");
    EXPECT_EQ(support::entries(w, "lstMaterial"),
              QStringList({"Button", "Denim", "Felt", "Velvet"}));
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Button");
    EXPECT_EQ(support::textOf(w, "txtMaterial"), "Button");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "0.1");
    EXPECT_FALSE(perInch(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "cmdUpdate")->isEnabled());
    EXPECT_EQ(support::textOf(w, "CmdClose"), "Close");

    support::choose(w, "lstMaterial", "Denim");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "2.5");
    EXPECT_TRUE(perInch(w));
    // Neither price nor unit: 0, per item.
    support::choose(w, "lstMaterial", "Felt");
    // A NULL price shows as 0, and a NULL unit shows as per item.
    EXPECT_EQ(support::textOf(w, "txtPrice"), "0");
    EXPECT_FALSE(perInch(w));
    EXPECT_FALSE(editing(w));

    // After close and settle the QPointer must be null, so the window is deleted, not hidden, and
    // the menu item is enabled again.
    QPointer<QWidget> window = &w;
    support::click(w, "CmdClose");
    settle();
    EXPECT_FALSE(window);
    EXPECT_TRUE(host->item("materialEdit")->isEnabled());
}

TEST_F(MaterialEditTest, TheMenuOpensTheMaterialWindows) {
    supervisor::SupervisorMainForm main(registry);
    // The form's end-of-program hook is replaced with a no-op for the test.
    main.programEnd = [] {};
    main.show();
    // Each action opens its window in the MDI area and is disabled until that window is closed.
    for (const char* item : {"menMatView", "menMatNew", "menMatdelete"}) {
        SCOPED_TRACE(item);
        QAction* action = main.findChild<QAction*>(item);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_FALSE(action->isEnabled());
        QMdiSubWindow* sub = main.workspace()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        sub->close();
        settle();
        EXPECT_TRUE(action->isEnabled());
    }
}

TEST_F(MaterialEditTest, AnEmptyCatalogueSaysSoAndCloses) {
    execute("DELETE FROM MATIND");
    dialogs->expectMessage(kNoMaterials);
    host->open("materialEdit");
    settle();
    // No window stays loaded after the message, and the menu item is usable again.
    EXPECT_EQ(host->loaded("materialEdit"), nullptr);
    EXPECT_TRUE(host->item("materialEdit")->isEnabled());
}

// Choosing a row that was deleted after the list was filled says so, drops the entry and moves to
// the next one, Felt.
TEST_F(MaterialEditTest, AMaterialRemovedElsewhereLeavesTheList) {
    QWidget& w = open();
    execute("DELETE FROM MATIND WHERE FMATERIAL = 'Denim'");
    dialogs->expectMessage(kGone);
    support::choose(w, "lstMaterial", "Denim");
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Felt", "Velvet"}));
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Felt");
    EXPECT_EQ(support::textOf(w, "txtMaterial"), "Felt");

    // Removed between showing and the first change.
    execute("DELETE FROM MATIND WHERE FMATERIAL = 'Felt'");
    dialogs->expectMessage(kGone);
    // The deletion is noticed at the first change too. No edit starts, and the window moves on to
    // Velvet with its stored price.
    support::typeOver(w, "txtPrice", "3");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Button", "Velvet"}));
    EXPECT_EQ(support::textOf(w, "txtMaterial"), "Velvet");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "12");
}

// --- Update ------------------------------------------------------------------------

TEST_F(MaterialEditTest, ARenamedEntryMovesToItsPlaceAndOtherTablesKeepTheOldName) {
    QWidget& w = open();
    // The rename, new price and per-inch choice are stored in one Update. The entry leaves
    // Button's place and goes last, while in rowid order the row stays first.
    support::typeOver(w, "txtMaterial", "Zip");
    support::typeOver(w, "txtPrice", "0.35");
    support::click(w, "optInch");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::entries(w, "lstMaterial"), QStringList({"Denim", "Felt", "Velvet", "Zip"}));
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Zip");
    EXPECT_EQ(catalogue(), "Zip,0.35,-1 | Denim,2.5,-1 | Felt,NULL,NULL | Velvet,12,-1");

    // A second rename of the same material moves only that entry.
    support::typeOver(w, "txtMaterial", "Elastic");
    support::click(w, "cmdUpdate");
    EXPECT_EQ(support::entries(w, "lstMaterial"),
              QStringList({"Denim", "Elastic", "Felt", "Velvet"}));
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Elastic");
    // Moving away and back shows that the renamed entry still refers to the same row.
    support::choose(w, "lstMaterial", "Velvet");
    support::choose(w, "lstMaterial", "Elastic");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "0.35");

    // Denim renamed: the item, the cut and the instance line keep the old name.
    support::choose(w, "lstMaterial", "Denim");
    // The rename changes only MATIND. The INVID, CUTS and BRKDWN rows are expected to keep
    // 'Denim'.
    support::typeOver(w, "txtMaterial", QString::fromUtf8("Dünn"));
    support::click(w, "cmdUpdate");
    EXPECT_EQ(support::entries(w, "lstMaterial"),
              QStringList({QString::fromUtf8("Dünn"), "Elastic", "Felt", "Velvet"}));
    EXPECT_EQ(count("MATIND WHERE FMATERIAL = ?", {db::Value(QString::fromUtf8("Dünn"))}), 1);
    EXPECT_EQ(count("INVID WHERE FMATERIAL = 'Denim'"), 1);
    EXPECT_EQ(count("CUTS WHERE FMATERIAL = 'Denim'"), 1);
    EXPECT_EQ(count("BRKDWN WHERE FMATERIAL = 'Denim'"), 1);
}

// Duplicates are found ignoring letter case and are refused only when the name itself is changed.
// Cases run in order on the same file, so later expected catalogues include earlier saves.
TEST_F(MaterialEditTest, ANameAnotherRowHasIsRefusedOnlyWhenTheNameChanges) {
    // An older file with one name on two rows.
    execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('DENIM', 3, 0)");
    struct Case {
        const char* what;
        const char* entry;
        QString name;  // typed over the name, when set
        QString price;
        bool stored;
        std::string after;
    };
    const std::string before =
        "Button,0.1,0 | Denim,2.5,-1 | Felt,NULL,NULL | Velvet,12,-1 | DENIM,3,0";
    // DeNiM is refused because DENIM is another row. Typing BUTTON is stored because Button is
    // only its own name. DENIM's price alone changes without a name check.
    const Case cases[] = {
        {"another row's name", "Button", "Velvet", {}, false, before},
        {"another row's name in another case", "Button", "vELVET", {}, false, before},
        {"a name two other rows share", "Felt", "denim", {}, false, before},
        {"a shared name's case, when the other row has it", "Denim", "DeNiM", {}, false, before},
        {"a new price under a shared name",
         "DENIM",
         {},
         "4",
         true,
         "Button,0.1,0 | Denim,2.5,-1 | Felt,NULL,NULL | Velvet,12,-1 | DENIM,4,0"},
        {"only the letter case of its own name",
         "Button",
         "BUTTON",
         {},
         true,
         "BUTTON,0.1,0 | Denim,2.5,-1 | Felt,NULL,NULL | Velvet,12,-1 | DENIM,4,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget& w = openOn(c.entry);
        if (!c.name.isEmpty()) support::typeOver(w, "txtMaterial", c.name);
        if (!c.price.isEmpty()) support::typeOver(w, "txtPrice", c.price);
        // After a refusal the edit stays open with the typed name, and the name is selected so it
        // can be typed over.
        if (!c.stored) dialogs->expectMessage(kExists);
        support::click(w, "cmdUpdate");
        EXPECT_EQ(editing(w), !c.stored);
        EXPECT_EQ(catalogue(), c.after);
        if (!c.stored) {
            auto* box = support::find<QLineEdit>(w, "txtMaterial");
            EXPECT_EQ(box->text(), c.name);
            EXPECT_EQ(box->selectedText(), c.name);
        }
        closeWindow(w);
    }
}

TEST_F(MaterialEditTest, UpdateChecksTheEntriesAndKeepsTheEdit) {
    struct Case {
        const char* what;
        QString name;
        QString price;
        QString message;
    };
    // The cases run on one open window, and each refusal leaves the edit open for the next. The
    // price limit is the Currency range.
    const Case cases[] = {
        {"no name", "", "1", "Please enter material name"},
        {"an apostrophe", "O'Hara", "1", "The Material cannot contain a  '  in the name."},
        {"no price", "Button", "", "Please enter price"},
        {"a price past Currency", "Button", "1e20",
         "price must be between\r-$922,337,203,685,477.5808 to $922,337,203,685,477.5807 !"},
    };
    const std::string before = catalogue();
    QWidget& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::setText(w, "txtMaterial", c.name);
        support::setText(w, "txtPrice", c.price);
        dialogs->expectMessage(c.message);
        support::click(w, "cmdUpdate");
        EXPECT_TRUE(editing(w));
        EXPECT_EQ(catalogue(), before);
    }
}

// As the other editors do: the edit stays open with what was typed, the
// row held again, and the next Update stores it.
TEST_F(MaterialEditTest, AFailedUpdateKeepsTheEditAndWhatWasTyped) {
    QWidget& w = openOn("Velvet");
    support::typeOver(w, "txtPrice", "13");
    // The trigger aborts any MATIND update, so the save fails after the edit has begun.
    execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON MATIND BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END");
    dialogs->expectMessage(kUpdateFailed);
    support::click(w, "cmdUpdate");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtPrice"), "13");
    EXPECT_EQ(value("SELECT FPRICE FROM MATIND WHERE FMATERIAL = 'Velvet'").toDouble(), 12);
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // After the failure the row is held again, so the peer cannot edit it until the next Update
    // succeeds.
    EXPECT_FALSE(peerCanEdit(peer, "Velvet"));
    execute("DROP TRIGGER refuse");
    support::click(w, "cmdUpdate");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(value("SELECT FPRICE FROM MATIND WHERE FMATERIAL = 'Velvet'").toDouble(), 13);
}

TEST_F(MaterialEditTest, EntryFiltersRefuseKeysWithABeep) {
    QWidget& w = open();
    int before = ui::beepCount();
    // A name is expected to take at most 30 characters: the 31st é is refused with one beep.
    support::typeOver(w, "txtMaterial", QString(31, QChar(0x00E9)));
    EXPECT_EQ(support::textOf(w, "txtMaterial"), QString(30, QChar(0x00E9)));
    EXPECT_EQ(ui::beepCount() - before, 1);
    before = ui::beepCount();
    // The x is refused with a beep, and the rest is kept as 1.5.
    support::typeOver(w, "txtPrice", "1x.5");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "1.5");
    EXPECT_EQ(ui::beepCount() - before, 1);
    support::click(w, "cmdUpdate");
    // The 30-character name is stored in Button's row and sorts last in the list, after every
    // ASCII name.
    EXPECT_EQ(count("MATIND WHERE FMATERIAL = ?", {db::Value(QString(30, QChar(0x00E9)))}), 1);
    EXPECT_EQ(support::entries(w, "lstMaterial").last(), QString(30, QChar(0x00E9)));
}

// --- The lock ------------------------------------------------------------------------

TEST_F(MaterialEditTest, AnOpenEditHoldsTheRowAgainstOtherProgramsUntilItEnds) {
    // The three ways of ending an edit, Update, Cancel at CmdClose and No at the question, must
    // each release the row.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    enum class End { Update, Cancel, No };
    for (End end : {End::Update, End::Cancel, End::No}) {
        SCOPED_TRACE(static_cast<int>(end));
        QWidget& w = openOn("Denim");
        // Only a change starts the edit, and the hold covers the edited row and no other.
        EXPECT_TRUE(peerCanEdit(peer, "Denim"));  // showing holds nothing
        support::click(w, "optItem");
        ASSERT_TRUE(editing(w));
        EXPECT_FALSE(peerCanEdit(peer, "Denim"));
        EXPECT_TRUE(peerCanEdit(peer, "Felt"));
        switch (end) {
            case End::Update:
                support::click(w, "cmdUpdate");
                break;
            case End::Cancel:
                support::click(w, "CmdClose");
                break;
            case End::No:
                dialogs->expectMessage(kQuestion, ui::Answer::No);
                support::choose(w, "lstMaterial", "Felt");
                break;
        }
        EXPECT_FALSE(editing(w));
        EXPECT_TRUE(peerCanEdit(peer, "Denim"));
        closeWindow(w);
        // The Update case stored per item, so Denim is set back to per inch for the next pass.
        execute("UPDATE MATIND SET FINCHES = -1 WHERE FMATERIAL = 'Denim'");
    }

    // The other program's edit refuses this window's first change.
    ASSERT_EQ(peer.send(QString("edit MATIND %1").arg(rowOf("Denim"))), "ok");
    // With the peer holding Denim, a first change made by typing or by the unit option is refused.
    // The name and unit go back to the stored values and no edit starts.
    QWidget& w = openOn("Denim");
    for (const char* change : {"name", "option"}) {
        SCOPED_TRACE(change);
        dialogs->expectMessage(kLocked);
        if (QString(change) == "name")
            support::typeOver(w, "txtMaterial", "J");
        else
            support::click(w, "optItem");
        EXPECT_FALSE(editing(w));
        EXPECT_EQ(support::textOf(w, "txtMaterial"), "Denim");
        EXPECT_TRUE(perInch(w));
    }
    // Once the peer releases the row, the same option click starts the edit.
    ASSERT_EQ(peer.send("cancel"), "ok");
    support::click(w, "optItem");
    EXPECT_TRUE(editing(w));
}

// Another office program saved the shown material meanwhile: the first
// change shows what it stored and says so; the edit then starts from it.
TEST_F(MaterialEditTest, AChangeSavedElsewhereSinceTheMaterialWasShownIsShownFirst) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = openOn("Denim");
    ASSERT_EQ(peer.send("exec UPDATE MATIND SET FPRICE = 3.25 WHERE FMATERIAL = 'Denim'"), "ok 1");
    // The first change finds the row saved elsewhere, shows the stored 3.25, starts no edit and
    // holds nothing. The next change begins from the new values.
    dialogs->expectMessage(kChangedElsewhere);
    support::typeOver(w, "txtMaterial", "J");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtMaterial"), "Denim");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "3.25");
    EXPECT_TRUE(peerCanEdit(peer, "Denim"));

    support::click(w, "optItem");
    ASSERT_TRUE(editing(w));
    support::click(w, "cmdUpdate");
    // The stored price is the peer's 3.25, and optItem set FINCHES to 0.
    EXPECT_EQ(catalogue(), "Button,0.1,0 | Denim,3.25,0 | Felt,NULL,NULL | Velvet,12,-1");
}

// --- The save question -------------------------------------------------------------

TEST_F(MaterialEditTest, TheSaveQuestionOnSwitchingMaterialsAndOnClosing) {
    enum class Leave { OtherMaterial, CloseBox };
    struct Case {
        Leave leave;
        ui::Answer answer;
    };
    const Case cases[] = {
        {Leave::OtherMaterial, ui::Answer::Yes},    {Leave::OtherMaterial, ui::Answer::No},
        {Leave::OtherMaterial, ui::Answer::Cancel}, {Leave::CloseBox, ui::Answer::Yes},
        {Leave::CloseBox, ui::Answer::No},          {Leave::CloseBox, ui::Answer::Cancel},
    };
    for (const Case& c : cases) {
        // Both enum values are packed into one number so the trace names the case.
        SCOPED_TRACE(static_cast<int>(c.leave) * 10 + static_cast<int>(c.answer));
        // Yes cases rename row 1 to Ribbon, so each pass puts Button back first.
        execute("UPDATE MATIND SET FMATERIAL = 'Button', FPRICE = 0.1 WHERE rowid = 1");
        QPointer<QWidget> w = &open();
        support::typeOver(*w, "txtMaterial", "Ribbon");
        dialogs->expectMessage(kQuestion, c.answer);
        if (c.leave == Leave::OtherMaterial)
            support::choose(*w, "lstMaterial", "Felt");
        else
            ui::outerFrame(w)->close();
        settle();
        // Whatever the answer, the question must have Cancel as its default.
        EXPECT_EQ(dialogs->shown().back().defaultButton, ui::Answer::Cancel);
        const bool saved = c.answer == ui::Answer::Yes;
        EXPECT_EQ(count("MATIND WHERE FMATERIAL = 'Ribbon'"), saved ? 1 : 0);
        if (c.answer == ui::Answer::Cancel) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "lstMaterial"), "Button");
            EXPECT_EQ(support::textOf(*w, "txtMaterial"), "Ribbon");
        } else if (c.leave == Leave::CloseBox) {
            EXPECT_FALSE(w);
            EXPECT_TRUE(host->item("materialEdit")->isEnabled());
        } else {
            EXPECT_FALSE(editing(*w));
            EXPECT_EQ(support::chosen(*w, "lstMaterial"), "Felt");
            EXPECT_EQ(support::textOf(*w, "txtMaterial"), "Felt");
            EXPECT_EQ(support::entries(*w, "lstMaterial"),
                      saved ? QStringList({"Denim", "Felt", "Ribbon", "Velvet"})
                            : QStringList({"Button", "Denim", "Felt", "Velvet"}));
        }
        if (w) closeWindow(*w);
    }
}

// A click or a key in the list while editing, refused at the question
// (Cancel, or Yes with a save that a check refuses): the list stays on, and
// highlights, the material being edited, and Update then saves it.
TEST_F(MaterialEditTest, ARefusedLeaveKeepsTheListOnTheEditedMaterial) {
    // Cancel, or Yes with an empty name that the save refuses, keeps the list on Denim, keeps
    // Denim as the only highlighted entry and keeps the typed price. Update then stores it.
    for (const bool key : {false, true}) {
        for (const bool saveRefused : {false, true}) {
            SCOPED_TRACE(std::string(key ? "key" : "click") + (saveRefused ? ", refused" : ""));
            QWidget& w = openOn("Denim");
            support::setText(w, "txtPrice", "2.75");
            if (saveRefused) support::setText(w, "txtMaterial", "");
            dialogs->expectMessage(kQuestion, saveRefused ? ui::Answer::Yes : ui::Answer::Cancel);
            if (saveRefused) dialogs->expectMessage("Please enter material name");
            if (key)
                support::pressKey(w, "lstMaterial", Qt::Key_Down);
            else
                support::clickEntry(w, "lstMaterial", "Velvet");
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(support::chosen(w, "lstMaterial"), "Denim");
            EXPECT_EQ(support::highlighted(w, "lstMaterial"), QStringList{"Denim"});
            EXPECT_TRUE(editing(w));
            EXPECT_EQ(support::textOf(w, "txtPrice"), "2.75");

            if (saveRefused) support::setText(w, "txtMaterial", "Denim");
            support::click(w, "cmdUpdate");
            EXPECT_EQ(catalogue(), "Button,0.1,0 | Denim,2.75,-1 | Felt,NULL,NULL | Velvet,12,-1");
            // Denim's price is set back so the next pass expects the same catalogue.
            execute("UPDATE MATIND SET FPRICE = 2.5 WHERE FMATERIAL = 'Denim'");
            closeWindow(w);
        }
    }
}

// Yes tries the save, and the empty name refuses it. The list stays on Denim, and the edit keeps
// its empty name and unchanged price.
TEST_F(MaterialEditTest, YesWithAnEmptyNameKeepsTheMaterialAndTheEdit) {
    QWidget& w = openOn("Denim");
    support::setText(w, "txtMaterial", "");
    dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage("Please enter material name");
    support::choose(w, "lstMaterial", "Velvet");
    EXPECT_EQ(support::chosen(w, "lstMaterial"), "Denim");
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(support::textOf(w, "txtMaterial"), "");
    EXPECT_EQ(support::textOf(w, "txtPrice"), "2.5");
}

}  // namespace
