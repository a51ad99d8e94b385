/*
 * Drives the modal MaterialCostEdit window against seeded INFO, MATIND and CUTS rows. Choosing a
 * job and a material shows the summed CUTS figures and the catalogue price. Update writes the
 * price to MATIND and adds a CUTS correction row under FEMPLOYEE 'CUTMOD' that holds only the
 * differences from what was shown. A pending change meets kQuestion when the user switches job or
 * material. Each test works through run(), whose callback drives the shown window and then presses
 * Cancel. Every dialog the code should raise is queued with expectMessage before the action that
 * raises it.
 */
#include <functional>

#include <QApplication>
#include <QDateTime>

#include <QLineEdit>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// The messages use \r as their line break, and the expected text has to match it exactly.
const QString kQuestion = "The material information has been changed.\rDo you want to update it?";
const QString kSaveFailed = "Unable to update the material information.  Please try again later.";

// J1 cut Denim (per inch, in two rows), Button (per item) and Ghost (not in
// the catalogue); J2 cut Denim too.
class MaterialCostEditTest : public support::OfficeTest {
protected:
    // For J1 Denim the window shows Inches/Ply 36 (30 + 6) and Total Ply 10 (4 + 6), so the total
    // is 360. The cost instead sums per-row products: 4 × 30 + 6 × 6 = 156 inches at 2 gives 312.
    // Button adds 10 units at 0.5, which is 5, and Ghost has no price, so J1 costs 317. J2 is 20 ×
    // 10 × 2 = 400.
    std::vector<support::SeedRow> seed() const override {
        return {
            {"INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J1', 'a'), ('J2', 'a'), ('J9', 'a')", {}},
            {"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Denim', 2, -1), "
             "('Button', 0.5, 0)",
             {}},
            {"INSERT INTO CUTS (FEMPLOYEE, FJOB, FMATERIAL, FIN_PLY, FTOT_PLY, FTOT_UNITS) VALUES "
             "('E1', 'J1', 'Denim', 30, 4, 0), ('E1', 'J1', 'Denim', 6, 6, 0), "
             "('E1', 'J1', 'Button', 0, 0, 10), ('E1', 'J1', 'Ghost', 1, 1, 1), "
             "('E1', 'J2', 'Denim', 20, 10, 0)",
             {}},
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    // Opens the window modally and runs `drive` while it is shown; then Cancel.
    void run(const std::function<void(QWidget&)>& drive) {
        // The expectation is registered before host->open because the window is modal: open does
        // not return until the callback has run and Cancel has closed the window.
        dialogs->expectModal("MaterialCostEdit", [&](QWidget& w) {
            drive(w);
            support::click(w, "cmdCancel");
        });
        host->open("MaterialCostEdit", supervisor::ActionKind::ModalDialog);
    }
    // Leaving the box after setting its text is what triggers the window's checks and marks the
    // pair changed.
    static void enter(QWidget& w, const char* name, const QString& text) {
        support::setText(w, name, text);
        support::leave(w, name);
    }
    // Lists every correction row in insertion order as job, material, FUN_PLY, FIN_PLY, FTOT_PLY,
    // FTOT_UNITS, quoted FPRICE, FSTATION, and whether FTIME is set. An empty string means no
    // correction was written.
    std::string corrections() {
        return value(
                   "SELECT group_concat(r, ' | ') FROM (SELECT FJOB || ',' || FMATERIAL || ',' "
                   "|| FUN_PLY || ',' || FIN_PLY || ',' || FTOT_PLY || ',' || FTOT_UNITS || ',' "
                   "|| quote(FPRICE) || ',' || FSTATION || ',' || (FTIME IS NOT NULL) AS r "
                   "FROM CUTS WHERE FEMPLOYEE = 'CUTMOD' ORDER BY rowid)")
            .toString()
            .toStdString();
    }
    double price(const char* material) {
        return value("SELECT FPRICE FROM MATIND WHERE FMATERIAL = ?", {db::Value(material)})
            .toDouble();
    }
};

TEST_F(MaterialCostEditTest, ACorrectionRowHoldsTheDifferencesOfTheShownJob) {
    // The correction rows must carry this station number in FSTATION.
    stationNumber = 7;
    run([&](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "cmbJob"), "J1");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Button", "Denim", "Ghost"}));
        support::choose(w, "LstMaterial", "Denim");
        // Shown figures are sums over J1's Denim rows, 30 + 6 and 4 + 6, and LblTotInch is their
        // product.
        EXPECT_EQ(support::textOf(w, "TxtInches"), "36");
        EXPECT_EQ(support::textOf(w, "txtTotPly"), "10");
        EXPECT_EQ(support::textOf(w, "LblTotInch"), "360");
        EXPECT_EQ(support::textOf(w, "txtPrice"), "2");
        EXPECT_FALSE(support::find<QLineEdit>(w, "txtUnits")->isEnabled());
        // Total Ply 12 with Inches/Ply 36 gives 432. The Update button's caption changes to
        // "Update" once the pair holds an unsaved change.
        enter(w, "txtTotPly", "12");
        EXPECT_EQ(support::textOf(w, "LblTotInch"), "432");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        enter(w, "txtPrice", "2.5");
        support::click(w, "cmdUpdate");
        // After a save the caption goes back to "OK", and the new price is already in MATIND.
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
        EXPECT_EQ(price("Denim"), 2.5);

        support::choose(w, "LstMaterial", "Button");
        EXPECT_EQ(support::textOf(w, "txtUnits"), "10");
        EXPECT_FALSE(support::find<QLineEdit>(w, "TxtInches")->isEnabled());
        enter(w, "txtUnits", "15");
        support::click(w, "cmdUpdate");
        // Unchanged quantities still add a row, of zero differences.
        enter(w, "txtUnits", "15");
        support::click(w, "cmdUpdate");
    });
    // Denim's row holds only the ply difference 12 - 10 = 2, and Button's rows 15 - 10 = 5 and
    // then 0. Each has a NULL FPRICE, station 7 and a set FTIME.
    EXPECT_EQ(
        corrections(),
        "J1,Denim,0,0,2,0,NULL,7,1 | J1,Button,0,0,0,5,NULL,7,1 | J1,Button,0,0,0,0,NULL,7,1");
    // J2's cuts and J1's original Denim rows are left as they were, and J1's Denim ply now sums to
    // 12 with the correction included.
    EXPECT_EQ(value("SELECT SUM(FTOT_PLY) FROM CUTS WHERE FJOB = 'J2'").toDouble(), 10.0);
    EXPECT_EQ(value("SELECT SUM(FTOT_PLY) FROM CUTS WHERE FJOB = 'J1' AND FMATERIAL = 'Denim'")
                  .toDouble(),
              12.0);
}

// A job whose material cost is too large for an amount says so, shows no
// cost, and the window goes on with the next job.
TEST_F(MaterialCostEditTest, ACostTooLargeToShowIsSaidAndTheWindowGoesOn) {
    // 3e14 inches per ply fits as a stored value, but 3e14 × 10 ply × 2 = 6e15 is past the largest
    // Currency amount, about 9.22e14. So J2's cost cannot be formed.
    execute("UPDATE CUTS SET FIN_PLY = 3e14 WHERE FJOB = 'J2'");
    run([&](QWidget& w) {
        dialogs->expectMessage(
            "The material cost of this job cannot be shown.\r"
            "A figure computed from the stored values is too large.");
        support::choose(w, "cmbJob", "J2");
        // The cost label is left empty, yet J2's materials are still listed, so the window stays
        // usable.
        EXPECT_EQ(support::textOf(w, "LblCost"), "");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Denim"}));
        support::choose(w, "cmbJob", "J1");
        // Going back to J1 shows its cost again, which means the overflow on J2 left nothing
        // behind.
        EXPECT_EQ(support::textOf(w, "LblCost"), "$317.00");
    });
}

TEST_F(MaterialCostEditTest, TheChangeQuestionOnSwitchingJobOrMaterial) {
    run([&](QWidget& w) {
        support::choose(w, "LstMaterial", "Button");
        enter(w, "txtUnits", "11");
        // No drops the pending Button change. Denim then shows as stored, with the caption back at
        // "OK".
        dialogs->expectMessage(kQuestion, ui::Answer::No);
        support::choose(w, "LstMaterial", "Denim");
        EXPECT_EQ(support::textOf(w, "TxtInches"), "36");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
        enter(w, "txtTotPly", "11");
        dialogs->expectMessage(kQuestion, ui::Answer::Yes);
        support::choose(w, "cmbJob", "J2");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Denim"}));
        // Cancel closes the window without asking, so this J2 change is never stored. Only the J1
        // change that was answered Yes is stored.
        enter(w, "txtTotPly", "20");  // Cancel drops it
    });
    // stationNumber is not set in this test, and FSTATION here reads 1.
    EXPECT_EQ(corrections(), "J1,Denim,0,0,1,0,NULL,1,1");
}

// A price entered before any material is chosen is still a change. This is why kQuestion comes up
// when Denim is first chosen.
TEST_F(MaterialCostEditTest, RefusedEntriesAndAFailedSaveWriteNothing) {
    run([&](QWidget& w) {
        // Before any material is shown.
        enter(w, "txtPrice", "3");
        dialogs->expectMessage("Please choose a material first.");
        support::click(w, "cmdUpdate");
        // Not a number, and empty, on leaving and at the save.
        dialogs->expectMessage(kQuestion, ui::Answer::No);
        support::choose(w, "LstMaterial", "Denim");
        // Both refusals come on leaving the box. The refused entries leave the caption at "OK", so
        // they do not mark the pair changed.
        dialogs->expectMessage("The Inches/Ply must be a number.")
            .expectMessage("Please enter the Total Ply");
        enter(w, "TxtInches", "lots");
        enter(w, "txtTotPly", "");
        // The price then marks the pair changed, and Update checks every box, so the "lots" still
        // in Inches/Ply refuses the save.
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
        enter(w, "txtPrice", "2");
        dialogs->expectMessage("The Inches/Ply must be a number.");
        support::click(w, "cmdUpdate");
        // The second write refused: the price goes back too.
        enter(w, "TxtInches", "40");
        enter(w, "txtTotPly", "10");
        // The trigger makes any CUTS insert abort. The expected result is that the price written
        // in the same save is not kept either, so MATIND still holds 2.
        execute(
            "CREATE TRIGGER no_cuts BEFORE INSERT ON CUTS BEGIN SELECT RAISE(ABORT, 'no'); END");
        enter(w, "txtPrice", "9");
        dialogs->expectMessage(kSaveFailed);
        support::click(w, "cmdUpdate");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        EXPECT_EQ(price("Denim"), 2.0);
        // A material without a catalogue row.
        dialogs->expectMessage(kQuestion, ui::Answer::No);
        // A material with no catalogue row shows no price and disables the price box. Update then
        // refuses the unit change with its own message.
        support::choose(w, "LstMaterial", "Ghost");
        EXPECT_EQ(support::textOf(w, "txtPrice"), "");
        EXPECT_FALSE(support::find<QLineEdit>(w, "txtPrice")->isEnabled());
        enter(w, "txtUnits", "2");
        dialogs->expectMessage("This material is not in the material list.");
        support::click(w, "cmdUpdate");
    });
    EXPECT_EQ(corrections(), "");
}

TEST_F(MaterialCostEditTest, ACatalogueRowHeldElsewhereKeepsTheShownPair) {
    // The peer is another process on the same file, holding an edit on Denim's MATIND row so that
    // this window's save cannot write it.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 denim = value("SELECT rowid FROM MATIND WHERE FMATERIAL = 'Denim'").toLong();
    ASSERT_EQ(peer.send(QString("edit MATIND %1").arg(denim)), "ok");
    run([&](QWidget& w) {
        support::choose(w, "LstMaterial", "Denim");
        enter(w, "txtTotPly", "12");
        // Yes at the question, and the save fails: the chosen job is not loaded.
        dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(kSaveFailed);
        // Yes at the question tries the save first. When it fails, the switch to J2 is not made,
        // and J1, its list and the entered 12 all stay.
        support::choose(w, "cmbJob", "J2");
        EXPECT_EQ(support::textOf(w, "cmbJob"), "J1");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Button", "Denim", "Ghost"}));
        EXPECT_EQ(support::textOf(w, "txtTotPly"), "12");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        // Once the peer releases the row, the same pending change saves with a ply difference of
        // 2.
        ASSERT_EQ(peer.send("cancel"), "ok");
        support::click(w, "cmdUpdate");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
    });
    EXPECT_EQ(corrections(), "J1,Denim,0,0,2,0,NULL,1,1");
}

// J1 starts at 312 for Denim (4 * 30 + 6 * 6 inches at 2) and 5 for Button.
TEST_F(MaterialCostEditTest, TheCostAfterASavePricesTheCorrectionRowOnItsOwn) {
    struct Case {
        const char* name;
        const char* material;
        std::vector<std::pair<const char*, const char*>> entries;
        const char* totalInches;  // after the entries; a per-item material shows none
        const char* row;          // FIN_PLY, FTOT_PLY, FTOT_UNITS of the correction
        const char* cost;
    };
    // Each cost is J1's 317 repriced. In the first case Denim's 156 inches are at 3, giving 468,
    // the correction adds 4 × 2 = 8 inches at 3, giving 24, and Button adds 5, for 497. "Only the
    // price" gives 156 × 100 + 5 = 15,605. "Below nothing" gives 312 + 5 + (-1010 × 0.5) = -188.
    const Case cases[] = {
        // 8 inches more at 3, not the 120 of the product of the totals.
        {"per inch, both up, a new price",
         "Denim",
         {{"TxtInches", "40"}, {"txtTotPly", "12"}, {"txtPrice", "3"}},
         "480",
         "4,2,0",
         "$497.00"},
        // Two negative differences make a positive row: 24 more.
        {"per inch, both down",
         "Denim",
         {{"TxtInches", "30"}, {"txtTotPly", "8"}},
         "240",
         "-6,-2,0",
         "$341.00"},
        {"per item", "Button", {{"txtUnits", "16"}, {"txtPrice", "0.75"}}, "", "0,0,6", "$324.00"},
        {"only the price", "Denim", {{"txtPrice", "100"}}, "360", "0,0,0", "$15,605.00"},
        {"below nothing", "Button", {{"txtUnits", "-1000"}}, "", "0,0,-1010", "-$188.00"},
    };
    // Station and wall time are fixed so the correction row's FSTATION and FTIME can be matched
    // literally.
    stationNumber = 7;
    clock->setWallTime(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM CUTS WHERE FEMPLOYEE = 'CUTMOD'");
        // Each case starts from no correction rows and the seeded prices, since earlier cases
        // saved new prices.
        execute("UPDATE MATIND SET FPRICE = CASE FMATERIAL WHEN 'Denim' THEN 2 ELSE 0.5 END");
        run([&](QWidget& w) {
            EXPECT_EQ(support::textOf(w, "LblCost"), "$317.00");
            support::choose(w, "LstMaterial", c.material);
            for (const auto& [box, text] : c.entries) enter(w, box, text);
            EXPECT_EQ(support::textOf(w, "LblTotInch"), c.totalInches);
            support::click(w, "cmdUpdate");
            EXPECT_EQ(support::textOf(w, "LblCost"), c.cost);
        });
        // The new price goes to MATIND only. The correction row's FPRICE stays NULL, and FUN_PLY
        // is always 0 in these cases.
        EXPECT_EQ(value("SELECT FJOB || ',' || FMATERIAL || ',' || FUN_PLY || ',' || FIN_PLY || "
                        "',' || FTOT_PLY || ',' || FTOT_UNITS || ',' || quote(FPRICE) || ',' || "
                        "FSTATION || ',' || FTIME FROM CUTS WHERE FEMPLOYEE = 'CUTMOD'")
                      .toString(),
                  QString("J1,%1,0,%2,NULL,7,2026-03-02 14:05:09").arg(c.material, c.row));
        // J2's rows, 10 ply and 20 inches per ply, must be untouched by a save on J1.
        EXPECT_EQ(value("SELECT SUM(FTOT_PLY) || ',' || SUM(FIN_PLY) FROM CUTS WHERE FJOB = 'J2'")
                      .toString(),
                  "10,20");
    }
}

TEST_F(MaterialCostEditTest, TheChangeQuestionStoresTheShownPairOrDropsIt) {
    struct Case {
        const char* name;
        ui::Answer answer;
        const char* list;  // the control chosen while the change is pending
        const char* entry;
        QStringList materials;  // listed afterwards
        const char* cost;
        const char* stored;
    };
    // Yes stores Inches 40 - 36 = 4 and Ply 12 - 10 = 2, which prices at 4 × 2 × 2 = 16, so J1
    // shows 317 + 16 = 333. On another job the label shows that job's own 400.
    const Case cases[] = {
        {"Yes, another material",
         ui::Answer::Yes,
         "LstMaterial",
         "Button",
         {"Button", "Denim", "Ghost"},
         "$333.00",
         "J1,Denim,0,4,2,0,NULL,1,1"},
        {"No, another material",
         ui::Answer::No,
         "LstMaterial",
         "Button",
         {"Button", "Denim", "Ghost"},
         "$317.00",
         ""},
        {"Yes, another job",
         ui::Answer::Yes,
         "cmbJob",
         "J2",
         {"Denim"},
         "$400.00",
         "J1,Denim,0,4,2,0,NULL,1,1"},
        {"No, another job", ui::Answer::No, "cmbJob", "J2", {"Denim"}, "$400.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM CUTS WHERE FEMPLOYEE = 'CUTMOD'");
        run([&](QWidget& w) {
            support::choose(w, "LstMaterial", "Denim");
            enter(w, "TxtInches", "40");
            enter(w, "txtTotPly", "12");
            dialogs->expectMessage(kQuestion, c.answer);
            support::choose(w, c.list, c.entry);
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
            // Comparing with QString compares the text, not the pointer of the C string.
            EXPECT_EQ(support::textOf(w, "cmbJob"), c.list == QString("cmbJob") ? "J2" : "J1");
            EXPECT_EQ(support::entries(w, "LstMaterial"), c.materials);
            EXPECT_EQ(support::textOf(w, "LblCost"), c.cost);
            // Another material on J1 loads its stored units and enables the units box. Another job
            // reloads the list but leaves the boxes as they were.
            if (c.list == QString("LstMaterial")) {
                EXPECT_EQ(support::textOf(w, "txtUnits"), "10");
                EXPECT_TRUE(support::find<QLineEdit>(w, "txtUnits")->isEnabled());
            } else {
                // Another job leaves the shown pair in the boxes.
                EXPECT_EQ(support::textOf(w, "TxtInches"), "40");
                EXPECT_EQ(support::textOf(w, "txtTotPly"), "12");
            }
        });
        EXPECT_EQ(corrections(), c.stored);
    }
}

// Each text is refused when focus leaves the box. The message names the box, focus is put back
// into it, the pair is not marked changed, and the total is not recomputed.
TEST_F(MaterialCostEditTest, ANonNumberIsRefusedOnLeavingItsBox) {
    struct Case {
        const char* material;
        const char* box;
        const char* label;
    };
    const Case cases[] = {
        {"Denim", "TxtInches", "Inches/Ply"},
        {"Denim", "txtTotPly", "Total Ply"},
        {"Button", "txtUnits", "Total Units"},
    };
    run([&](QWidget& w) {
        auto* price = support::find<QLineEdit>(w, "txtPrice");
        for (const Case& c : cases) {
            support::choose(w, "LstMaterial", c.material);
            auto* box = support::find<QLineEdit>(w, c.box);
            const QString totalInches = support::textOf(w, "LblTotInch");
            // "1e39" is written as a number yet is expected to be refused like the other texts.
            for (const char* text : {"lots", "12abc", "1,2,3x", "1e39"}) {
                SCOPED_TRACE(std::string(c.box) + " " + text);
                box->setFocus(Qt::TabFocusReason);
                box->setText(text);
                dialogs->expectMessage(QString("The %1 must be a number.").arg(c.label));
                price->setFocus(Qt::TabFocusReason);
                EXPECT_TRUE(dialogs->done());
                // Focus returns to the box that holds the refused text, not to the price box where
                // it was sent.
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
                EXPECT_EQ(support::textOf(w, "LblTotInch"), totalInches);
            }
            // A number is taken.
            box->setText("12");
            price->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(QApplication::focusWidget(), price);
            EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
            // No drops the taken 12, and the move to Ghost leaves an unchanged pair, so the next
            // case's choice raises no question.
            dialogs->expectMessage(kQuestion, ui::Answer::No);
            support::choose(w, "LstMaterial", "Ghost");
        }
    });
    EXPECT_EQ(corrections(), "");
}

// Each box is set without leaving it, so the check can only happen at Update. Any refusal leaves
// the pair changed and writes neither the correction row nor either price.
TEST_F(MaterialCostEditTest, UpdateRefusesABoxItNeedsAndWritesNothing) {
    struct Case {
        const char* material;
        const char* box;
        const char* text;
        QString message;
    };
    // A price that is not a number is refused with the Currency range message rather than a
    // not-a-number one.
    const Case cases[] = {
        {"Denim", "TxtInches", "", "Please enter an inches/ply"},
        {"Denim", "txtTotPly", "x", "The Total Ply must be a number."},
        {"Denim", "txtPrice", "", "Please enter a material price"},
        {"Denim", "txtPrice", "two",
         "Material price must be between\r-$922,337,203,685,477.5808 to "
         "$922,337,203,685,477.5807 !"},
        {"Button", "txtUnits", "", "Please enter the Total Units"},
        {"Button", "txtUnits", "1e39", "The Total Units must be a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "'");
        run([&](QWidget& w) {
            support::choose(w, "LstMaterial", c.material);
            enter(w, "txtPrice", "4");
            // Changed without leaving the box, as just before a press of Update.
            support::setText(w, c.box, c.text);
            // The check at Update is expected to refuse before anything is written, even though
            // txtPrice was already changed to 4.
            dialogs->expectMessage(c.message);
            support::click(w, "cmdUpdate");
            EXPECT_TRUE(dialogs->done());
            EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        });
        EXPECT_EQ(corrections(), "");
        EXPECT_EQ(price("Denim"), 2.0);
        EXPECT_EQ(price("Button"), 0.5);
    }
}

// Three ways of failing, each met at Update or at a switch answered Yes. In every case the save
// must write neither the MATIND price nor the CUTS row, and the window must stay on the changed
// Denim pair with its entries.
TEST_F(MaterialCostEditTest, AFailedSaveStoresNeitherThePriceNorTheRow) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // Insert refused by a trigger, Denim's row held by the peer process, or Denim's row deleted
    // after it was shown.
    enum class Failure { InsertRefused, CatalogueRowHeld, CatalogueRowGone };
    struct Case {
        const char* name;
        Failure failure;
        const char* list;  // where the user goes on; none: Update
        const char* entry;
    };
    const Case cases[] = {
        {"cut rows refused, at Update", Failure::InsertRefused, nullptr, nullptr},
        {"catalogue row held, at Update", Failure::CatalogueRowHeld, nullptr, nullptr},
        {"catalogue row removed meanwhile, at Update", Failure::CatalogueRowGone, nullptr, nullptr},
        {"cut rows refused, another material", Failure::InsertRefused, "LstMaterial", "Button"},
        {"catalogue row held, another material", Failure::CatalogueRowHeld, "LstMaterial",
         "Button"},
        {"cut rows refused, another job", Failure::InsertRefused, "cmbJob", "J2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run([&](QWidget& w) {
            support::choose(w, "LstMaterial", "Denim");
            enter(w, "TxtInches", "40");
            enter(w, "txtPrice", "9");
            switch (c.failure) {
                case Failure::InsertRefused:
                    execute(
                        "CREATE TRIGGER no_cuts BEFORE INSERT ON CUTS BEGIN SELECT RAISE(ABORT, "
                        "'no'); END");
                    break;
                case Failure::CatalogueRowHeld: {
                    const qint64 denim =
                        value("SELECT rowid FROM MATIND WHERE FMATERIAL = 'Denim'").toLong();
                    ASSERT_EQ(peer.send(QString("edit MATIND %1").arg(denim)), "ok");
                    break;
                }
                case Failure::CatalogueRowGone:
                    execute("DELETE FROM MATIND WHERE FMATERIAL = 'Denim'");
                    break;
            }
            // A switch asks first, and Yes tries the save. Otherwise the save comes from pressing
            // Update.
            if (c.list) {
                dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(kSaveFailed);
                support::choose(w, c.list, c.entry);
            } else {
                dialogs->expectMessage(kSaveFailed);
                support::click(w, "cmdUpdate");
            }
            EXPECT_TRUE(dialogs->done());
            // Still Changed, on the shown pair, with its entries.
            EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
            EXPECT_EQ(support::textOf(w, "cmbJob"), "J1");
            EXPECT_EQ(support::chosen(w, "LstMaterial"), "Denim");
            EXPECT_EQ(support::entries(w, "LstMaterial"),
                      QStringList({"Button", "Denim", "Ghost"}));
            EXPECT_EQ(support::textOf(w, "TxtInches"), "40");
            EXPECT_EQ(support::textOf(w, "txtPrice"), "9");
            EXPECT_TRUE(support::find<QLineEdit>(w, "TxtInches")->isEnabled());
            // The cost label still shows the figure from before the failed save.
            EXPECT_EQ(support::textOf(w, "LblCost"), "$317.00");
        });
        EXPECT_EQ(corrections(), "");
        // No Denim row with a price other than 2 must remain. After the Gone case no Denim row is
        // left at all, which also passes.
        EXPECT_EQ(count("MATIND WHERE FMATERIAL = 'Denim' AND FPRICE <> 2"), 0);
        // Each failure is undone before the next case, because the later cases expect Denim's row
        // to exist, be free and accept inserts.
        execute("DROP TRIGGER IF EXISTS no_cuts");
        if (c.failure == Failure::CatalogueRowHeld) {
            ASSERT_EQ(peer.send("cancel"), "ok");
        }
        // A new Denim row replaces the deleted one with the seeded price and unit.
        if (c.failure == Failure::CatalogueRowGone)
            execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Denim', 2, -1)");
    }
}

}  // namespace
