/*
 * Tests the window that adds a material to the MATIND table, run against an office database seeded
 * with one material, Denim. The fixture seeds that row, registers the inventory windows and names
 * the window under test. Its catalogue() helper renders the whole table as one string, so
 * comparing it before and after an action shows whether anything was stored or changed. One test
 * adds materials and checks the stored row, the window closing and its menu item coming back. One
 * checks that each refusal keeps the table and the window as they were, and one races an insert
 * from a second process.
 */
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/ui/Beep.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Besides comparing messages, the refusal test uses this text to pick the case whose name must be
// left selected in the box.
const QString kExists = "This material already exists in the database";
const QString kAddFailed = "Unable to add new material to database.  Please try again later.";

class NewMaterialTest : public support::OfficeTest {
protected:
    std::vector<support::SeedRow> seed() const override {
        // FINCHES -1 here matches what the window stores for a material without the per-item
        // option, and the name lets the refusal test try it as "DENIM".
        return {{"INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES ('Denim', 2.5, -1)", {}}};
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerInventoryWindows(windows);
    }
    QString windowUnderTest() const override { return "NewMaterial"; }
    // quote() keeps NULL apart from empty text and numbers apart from strings, and rowid order
    // keeps the row order. An insert, an update or a delete therefore each changes the result.
    std::string catalogue() {
        return value(
                   "SELECT group_concat(r, ' | ') FROM (SELECT FMATERIAL || ',' || "
                   "quote(FPRICE) || ',' || quote(FINCHES) || ',' || quote(FINSTOCK) AS r FROM "
                   "MATIND ORDER BY rowid)")
            .toString()
            .toStdString();
    }
};

TEST_F(NewMaterialTest, AnAddStoresTheMaterialAndCloses) {
    struct Case {
        QString name;
        QString price;
        bool perItem;
        std::string stored;
    };
    // The stored column traces FINCHES: -1 when optItem is left alone, 0 when it is clicked. For
    // example, Button with 0.1 gives "Button,0.1,0,NULL". FINSTOCK stays NULL in every case.
    const Case cases[] = {
        {"Felt", "1.25", false, "Felt,1.25,-1,NULL"},
        {"Button", "0.1", true, "Button,0.1,0,NULL"},
        {QString::fromUtf8("Grün Tüll"), "3", false, "Grün Tüll,3,-1,NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // QPointer turns null once the widget is destroyed, so the later EXPECT_FALSE(w) proves
        // the window was closed and deleted, not just hidden.
        QPointer<QWidget> w = &open();
        EXPECT_EQ(w->windowTitle(), "Add New Material");
        EXPECT_FALSE(host->item("NewMaterial")->isEnabled());
        // No keystroke filters here.
        const int beeps = ui::beepCount();
        support::typeText(*w, "txtMaterial", c.name);
        support::typeText(*w, "txtPrice", c.price);
        // An unchanged beep count shows that no typed character was rejected.
        EXPECT_EQ(ui::beepCount(), beeps);
        if (c.perItem) support::click(*w, "optItem");
        support::click(*w, "cmdAdd");
        // Lets the deferred close and delete run before the pointer and the menu item are checked.
        settle();
        EXPECT_FALSE(w);
        EXPECT_TRUE(host->item("NewMaterial")->isEnabled());
        EXPECT_EQ(value("SELECT FMATERIAL || ',' || quote(FPRICE) || ',' || quote(FINCHES) || "
                        "',' || quote(FINSTOCK) FROM MATIND WHERE FMATERIAL = ?",
                        {db::Value(c.name)})
                      .toString()
                      .toStdString(),
                  c.stored);
    }
}

TEST_F(NewMaterialTest, RefusalsStoreNothingAndLeaveTheWindowOpen) {
    struct Case {
        const char* what;
        QString name;
        QString price;
        QString message;
    };
    // A name of spaces only counts as no name, and the duplicate check ignores letter case. The
    // last three cases get past the window's own checks and fail only when stored, so they get the
    // general failure text.
    const Case cases[] = {
        {"no name", "  ", "1", "Please enter material"},
        {"an apostrophe", "O'Hara", "1", "The material cannot contain a  '  in the name."},
        {"a stored name in another case", "DENIM", "1", kExists},
        {"no price", "Felt", "", "Please enter price"},
        {"a price that is no number", "Felt", "cheap", kAddFailed},
        {"a name over 30 characters", QString(31, 'x'), "1", kAddFailed},
        {"a price past Currency", "Felt", "1e20", kAddFailed},
    };
    // Taken once. Every case must leave the table equal to this, so a refusal that still stored a
    // row shows up in the next comparison too.
    const std::string before = catalogue();
    QWidget& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::setText(w, "txtMaterial", c.name);
        support::setText(w, "txtPrice", c.price);
        // The expected message is queued before the click so the fixture answers the message box
        // the click raises.
        dialogs->expectMessage(c.message);
        support::click(w, "cmdAdd");
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(support::textOf(w, "txtMaterial"), c.name);
        EXPECT_EQ(catalogue(), before);
        // Only on a duplicate is the typed name selected in the box.
        if (c.message == kExists) {
            EXPECT_EQ(support::find<QLineEdit>(w, "txtMaterial")->selectedText(), c.name);
        }
    }
    support::click(w, "cmdCancel");
    settle();
    // After Cancel the window is unloaded, not just hidden.
    EXPECT_EQ(host->loaded("NewMaterial"), nullptr);
}

TEST_F(NewMaterialTest, ANameAddedElsewhereMeanwhileIsRefusedInTheTransaction) {
    // The other program adds the name in a transaction that is still open
    // when the window makes its first test, and commits while the window
    // waits to begin its own.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    QWidget& w = open();
    // Lowercase, so only a test that ignores case finds the peer's "Felt".
    support::setText(w, "txtMaterial", "felt");
    support::setText(w, "txtPrice", "1");
    peer.write("begin");
    peer.write("exec INSERT INTO MATIND (FMATERIAL) VALUES ('Felt')");
    // Work that keeps the transaction open a little while.
    peer.write(
        "exec UPDATE MATIND SET FINSTOCK = (WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT "
        "i + 1 FROM k WHERE i < 1500000) SELECT count(*) FROM k) WHERE FMATERIAL = 'Felt'");
    peer.write("commit");
    // The first two replies answer begin and the insert, one row affected. The long update and the
    // commit are still running when the window is clicked.
    ASSERT_EQ(peer.readLine(), "ok");
    ASSERT_EQ(peer.readLine(), "ok 1");
    dialogs->expectMessage(kExists);
    support::click(w, "cmdAdd");
    // These replies answer the update and the commit, read only after the window's add has
    // returned.
    EXPECT_EQ(peer.readLine(), "ok 1");
    EXPECT_EQ(peer.readLine(), "ok");
    // A single Felt row shows that the window stored nothing of its own.
    EXPECT_EQ(count("MATIND WHERE FMATERIAL = 'Felt'"), 1);
    EXPECT_TRUE(w.isEnabled());
}

}  // namespace
