/*
 * Tests for the Add Employee window against the seeded admin database. Each test opens the window
 * through its menu item and drives the text boxes and buttons. It then checks the EMPLOY rows, the
 * messages scripted in advance, the window's visibility and whether the menu item is enabled
 * again. The tests cover duplicate warnings on leaving a box, save failures that keep the entries,
 * a missing or damaged database file, an unreadable table, and per-box key limits counted by
 * beeps.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "core/ProcessValues.h"
#include "platform/ui/Beep.h"
#include "station/admin/EmployeeAdd.h"

namespace {

using admintest::AdminTest;

// The exact texts the window shows on a duplicate ID or name. expectMessage must match them.
const QString kIdUsed = "This Employee ID is already being used by another employee.";
const QString kNameUsed = "This Employee Name is already being used by another employee.";

class EmployeeAddTest : public AdminTest {
protected:
    station::EmployeeAdd& open() {
        // Looked up by object name under the main window, since it lives in a workspace subwindow.
        openChild(new station::EmployeeAdd, "menEmployAdd");
        auto* window = main->findChild<station::EmployeeAdd*>("EmployeeAdd");
        if (!window) throw std::runtime_error("EmployeeAdd not shown");
        return *window;
    }
    QAction* menuItem() { return main->findChild<QAction*>("menEmployAdd"); }
    void fill(QWidget& w, const QString& id, const QString& name, const QString& ssn,
              const QString& pay, const QString& phone) {
        support::setText(w, "TxtID", id);
        support::setText(w, "TxtName", name);
        support::setText(w, "TxtSSNum", ssn);
        support::setText(w, "TxtPay", pay);
        support::setText(w, "TxtPhone", phone);
    }
};

TEST_F(EmployeeAddTest, SaveAddsAnActiveEmployeeAsTypedAndCloses) {
    station::EmployeeAdd& w = open();
    EXPECT_EQ(w.windowTitle(), "Add Employee");
    EXPECT_FALSE(menuItem()->isEnabled());
    // The leading space in " E9" is stored as typed. The count below matches FID ' E9' and FACTIVE
    // -1 for true.
    fill(w, " E9", "Ellis, Eve", "987-65-4321", "3", "555-0199");
    support::click(w, "CmdSave");
    admintest::settle();
    // An empty workspace and a re-enabled menu item show that the window closed after saving.
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(menuItem()->isEnabled());
    EXPECT_EQ(count("EMPLOY WHERE FID = ' E9' AND FNAME = 'Ellis, Eve' AND "
                    "FSOC_SEC_NO = '987-65-4321' AND FPAYGROUP = 3 AND FPHONE = '555-0199' AND "
                    "FACTIVE = -1"),
              1);
}

TEST_F(EmployeeAddTest, DuplicateIdOrNameWarnsButSaveStillAdds) {
    station::EmployeeAdd& w = open();
    auto* id = support::find<QLineEdit>(w, "TxtID");
    auto* name = support::find<QLineEdit>(w, "TxtName");

    // Exact comparison: another letter case passes without a word.
    id->setText("e1");
    admintest::leave(*id);
    name->setText("adams, ann");
    admintest::leave(*name);

    // An exact match warns. Focus stays in the box and the text is left as typed.
    id->setText("E1");
    dialogs->expectMessage(kIdUsed);
    admintest::leave(*id);
    EXPECT_TRUE(id->hasFocus());
    EXPECT_EQ(id->text(), "E1");

    name->setText("Baker, Bob");
    dialogs->expectMessage(kNameUsed);
    admintest::leave(*name);
    EXPECT_TRUE(name->hasFocus());

    support::setText(w, "TxtPay", "4");
    support::click(w, "CmdSave");
    // Despite both warnings the save goes through, giving two rows with FID E1.
    EXPECT_EQ(count("EMPLOY WHERE FID = 'E1'"), 2);
}

TEST_F(EmployeeAddTest, FailedSaveSaysErrorAndKeepsTheEntries) {
    station::EmployeeAdd& w = open();
    // An empty pay group and an eleven-digit one each make the save report "Error" without closing
    // the window.
    for (const QString& pay : {QString(), QString("99999999999")}) {
        SCOPED_TRACE(pay.toStdString());
        fill(w, "E9", "Ellis, Eve", "", pay, "");
        dialogs->expectMessage("Error");
        support::click(w, "CmdSave");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(support::textOf(w, "TxtName"), "Ellis, Eve");
    }
    // Still only the three seeded employees.
    EXPECT_EQ(count("EMPLOY"), 3);
    support::click(w, "CmdCancel");
    admintest::settle();
    EXPECT_EQ(count("EMPLOY"), 3);
    EXPECT_TRUE(menuItem()->isEnabled());
}

// A file that cannot be used keeps the window's "Error" and says why in
// plain words, naming the file; the engine's own text never shows.
TEST_F(EmployeeAddTest, AFileThatCannotBeUsedIsToldInPlainWords) {
    station::EmployeeAdd& w = open();
    fill(w, "E9", "Ellis, Eve", "", "4", "");
    const QString folder = database->folder();
    // The expected message starts with "Error", then a carriage return and the database path in
    // native separators.
    const QString file = "Error\rThe database file " + QDir::toNativeSeparators(databasePath);

    // Its folder replaced by a plain file, as by a share that went away.
    ASSERT_TRUE(QDir().rename(folder, folder + ".away"));
    // A plain file now sits at the folder's path, so the database cannot be opened.
    QFile standIn(folder);
    ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
    dialogs->expectMessage(file +
                           " is gone: it was moved or deleted, or its folder cannot be reached.");
    support::click(w, "CmdSave");
    // The folder is restored before the damaged-table case.
    ASSERT_TRUE(standIn.remove());
    ASSERT_TRUE(QDir().rename(folder + ".away", folder));

    database->damageTable("EMPLOY");
    dialogs->expectMessage(file + " is damaged.");
    support::click(w, "CmdSave");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(support::textOf(w, "TxtName"), "Ellis, Eve");
}

TEST_F(EmployeeAddTest, AnUnreadableTableLeavesTheDuplicateChecksSilent) {
    station::EmployeeAdd& w = open();
    auto* id = support::find<QLineEdit>(w, "TxtID");
    auto* name = support::find<QLineEdit>(w, "TxtName");
    // With the table renamed, both duplicate checks and the save fail inside the engine.
    execute("ALTER TABLE EMPLOY RENAME TO EMPLOY_GONE");

    // The engine's failure must not escape the focus handler.
    id->setText("E1");
    admintest::leave(*id);
    name->setText("Adams, Ann");
    admintest::leave(*name);

    support::setText(w, "TxtPay", "4");
    dialogs->expectMessage("Error");
    support::click(w, "CmdSave");
    EXPECT_TRUE(w.isVisible());
    // Restores the table name for the rest of the fixture.
    execute("ALTER TABLE EMPLOY_GONE RENAME TO EMPLOY");
}

TEST_F(EmployeeAddTest, BoxesRefuseKeysBeyondTheirRules) {
    station::EmployeeAdd& w = open();
    struct Case {
        const char* box;
        QString typed;
        QString kept;
    };
    // Each case types more than its box allows. kept is the accepted part, and every refused key
    // beeps once. For example, "1a2" in TxtPay keeps "12" with one beep, and 30 letters in TxtName
    // keep 25 with five beeps.
    const Case cases[] = {
        {"TxtID", "ABCDEFG", "ABCDEF"},
        {"TxtName", QString(30, 'n'), QString(25, 'n')},
        {"TxtSSNum", "123-45-67890", "123-45-6789"},
        {"TxtPhone", "(555) 555-01234", "(555) 555-0123"},
        {"TxtPay", "1a2", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const int beeps = ui::beepCount();
        support::typeText(w, c.box, c.typed);
        EXPECT_EQ(support::textOf(w, c.box), c.kept);
        EXPECT_EQ(ui::beepCount(), beeps + (c.typed.size() - c.kept.size()));
    }
}

}  // namespace
