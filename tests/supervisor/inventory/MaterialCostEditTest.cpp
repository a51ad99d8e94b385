#include <functional>

#include <QLineEdit>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

const QString kQuestion = "The material information has been changed.\rDo you want to update it?";
const QString kSaveFailed = "Unable to update the material information.  Please try again later.";

// J1 cut Denim (per inch, in two rows), Button (per item) and Ghost (not in
// the catalogue); J2 cut Denim too.
class MaterialCostEditTest : public support::OfficeTest {
protected:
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
        dialogs->expectModal("MaterialCostEdit", [&](QWidget& w) {
            drive(w);
            support::click(w, "cmdCancel");
        });
        host->open("MaterialCostEdit", supervisor::ActionKind::ModalDialog);
    }
    static void enter(QWidget& w, const char* name, const QString& text) {
        support::setText(w, name, text);
        support::leave(w, name);
    }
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
    stationNumber = 7;
    run([&](QWidget& w) {
        EXPECT_EQ(support::textOf(w, "cmbJob"), "J1");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Button", "Denim", "Ghost"}));
        support::choose(w, "LstMaterial", "Denim");
        EXPECT_EQ(support::textOf(w, "TxtInches"), "36");
        EXPECT_EQ(support::textOf(w, "txtTotPly"), "10");
        EXPECT_EQ(support::textOf(w, "LblTotInch"), "360");
        EXPECT_EQ(support::textOf(w, "txtPrice"), "2");
        EXPECT_FALSE(support::find<QLineEdit>(w, "txtUnits")->isEnabled());
        enter(w, "txtTotPly", "12");
        EXPECT_EQ(support::textOf(w, "LblTotInch"), "432");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        enter(w, "txtPrice", "2.5");
        support::click(w, "cmdUpdate");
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
    EXPECT_EQ(
        corrections(),
        "J1,Denim,0,0,2,0,NULL,7,1 | J1,Button,0,0,0,5,NULL,7,1 | J1,Button,0,0,0,0,NULL,7,1");
    EXPECT_EQ(value("SELECT SUM(FTOT_PLY) FROM CUTS WHERE FJOB = 'J2'").toDouble(), 10.0);
    EXPECT_EQ(value("SELECT SUM(FTOT_PLY) FROM CUTS WHERE FJOB = 'J1' AND FMATERIAL = 'Denim'")
                  .toDouble(),
              12.0);
}

TEST_F(MaterialCostEditTest, TheChangeQuestionOnSwitchingJobOrMaterial) {
    run([&](QWidget& w) {
        support::choose(w, "LstMaterial", "Button");
        enter(w, "txtUnits", "11");
        dialogs->expectMessage(kQuestion, ui::Answer::No);
        support::choose(w, "LstMaterial", "Denim");
        EXPECT_EQ(support::textOf(w, "TxtInches"), "36");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
        enter(w, "txtTotPly", "11");
        dialogs->expectMessage(kQuestion, ui::Answer::Yes);
        support::choose(w, "cmbJob", "J2");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Denim"}));
        enter(w, "txtTotPly", "20");  // Cancel drops it
    });
    EXPECT_EQ(corrections(), "J1,Denim,0,0,1,0,NULL,1,1");
}

TEST_F(MaterialCostEditTest, RefusedEntriesAndAFailedSaveWriteNothing) {
    run([&](QWidget& w) {
        // Before any material is shown.
        enter(w, "txtPrice", "3");
        dialogs->expectMessage("Please choose a material first.");
        support::click(w, "cmdUpdate");
        // Not a number, and empty, on leaving and at the save.
        dialogs->expectMessage(kQuestion, ui::Answer::No);
        support::choose(w, "LstMaterial", "Denim");
        dialogs->expectMessage("The Inches/Ply must be a number.")
            .expectMessage("Please enter the Total Ply");
        enter(w, "TxtInches", "lots");
        enter(w, "txtTotPly", "");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
        enter(w, "txtPrice", "2");
        dialogs->expectMessage("The Inches/Ply must be a number.");
        support::click(w, "cmdUpdate");
        // The second write refused: the price goes back too.
        enter(w, "TxtInches", "40");
        enter(w, "txtTotPly", "10");
        execute(
            "CREATE TRIGGER no_cuts BEFORE INSERT ON CUTS BEGIN SELECT RAISE(ABORT, 'no'); END");
        enter(w, "txtPrice", "9");
        dialogs->expectMessage(kSaveFailed);
        support::click(w, "cmdUpdate");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        EXPECT_EQ(price("Denim"), 2.0);
        // A material without a catalogue row.
        dialogs->expectMessage(kQuestion, ui::Answer::No);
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
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 denim = value("SELECT rowid FROM MATIND WHERE FMATERIAL = 'Denim'").toLong();
    ASSERT_EQ(peer.send(QString("edit MATIND %1").arg(denim)), "ok");
    run([&](QWidget& w) {
        support::choose(w, "LstMaterial", "Denim");
        enter(w, "txtTotPly", "12");
        // Yes at the question, and the save fails: the chosen job is not loaded.
        dialogs->expectMessage(kQuestion, ui::Answer::Yes).expectMessage(kSaveFailed);
        support::choose(w, "cmbJob", "J2");
        EXPECT_EQ(support::textOf(w, "cmbJob"), "J1");
        EXPECT_EQ(support::entries(w, "LstMaterial"), QStringList({"Button", "Denim", "Ghost"}));
        EXPECT_EQ(support::textOf(w, "txtTotPly"), "12");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "Update");
        ASSERT_EQ(peer.send("cancel"), "ok");
        support::click(w, "cmdUpdate");
        EXPECT_EQ(support::textOf(w, "cmdUpdate"), "OK");
    });
    EXPECT_EQ(corrections(), "J1,Denim,0,0,2,0,NULL,1,1");
}

}  // namespace
