/*
 * Drives the employee edit window end to end through its named widgets, against the fixture's
 * database, whose EMPLOY rows E1, E2 and E3 the tests read and change. Each test opens the window
 * through its menu action, picks a list line, types into the boxes and clicks Update or Cancel. It
 * then checks the boxes, the list, the table and the menu item. Whether an edit is open is read
 * from the cancel button's caption. Locking is checked two ways: OtherStation takes an edit lock
 * on a row through a second workspace, and a peer process holds one from outside. A row must be
 * free before an edit can start, and save, cancel or close must give the lock up again.
 */
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "station/admin/EmployeeEdit.h"
#include "tests/support/PeerProcess.h"

namespace {

using admintest::AdminTest;

// Shown when the edit lock on the chosen row cannot be taken; the carriage return and the trailing
// space are part of the expected text.
const QString kBeingEdited = "This record is currently being edited. \rPlease try again later. ";
// Asked when the selection changes or the window is closed while an edit is open; each test
// scripts the answer it wants.
const QString kSaveQuestion = "Current Material has been edited. Save Changes?";

// List lines pad the ID to nine characters before the name: E1 is followed by seven spaces, and a
// one-letter ID such as X gets eight.
const QString kLineE1 = "E1       Adams, Ann";
const QString kLineE2 = "E2       Baker, Bob";

class EmployeeEditTest : public AdminTest {
protected:
    // Opens the window through its menu action and lets events settle. Throws when no window
    // appears, so a test whose window closes itself at once must call openChild directly, as
    // NoEmployeesSaysSoAndCloses does.
    station::EmployeeEdit& open() {
        openChild(new station::EmployeeEdit, "menEmployEdit");
        admintest::settle();
        auto* window = main->findChild<station::EmployeeEdit*>("EmployeeEdit");
        if (!window) throw std::runtime_error("EmployeeEdit not shown");
        return *window;
    }
    // Disabled while the window is open and enabled again once it closes, as the first and the
    // closing tests check.
    QAction* menuItem() { return main->findChild<QAction*>("menEmployEdit"); }
    static QListWidget* list(QWidget& w) { return support::find<QListWidget>(w, "Lstemployee"); }
    // An edit is open exactly when this button reads Cancel; with no edit open it reads Close and
    // shuts the window.
    static bool editing(QWidget& w) { return support::textOf(w, "CmdCancel") == "Cancel"; }

    // Another station's lock on an employee's row, held while it lives.
    struct OtherStation {
        // A workspace of its own; the window treats locks taken through it as held by another
        // station, which the tests rely on.
        db::Workspace workspace{"Other"};
        db::Database database;
        db::Recordset row;
        // Calling edit() on the one-row dynaset takes the lock. If the row is already held, this
        // throws db::DbError, as TheHeldRowIsLockedAgainstOtherStations expects; the object is
        // then never built and the destructor body never runs.
        OtherStation(const QString& path, const QString& id) {
            database = workspace.openDatabase(path);
            row = database.openRecordset("SELECT FID, FNAME FROM EMPLOY WHERE FID = ?",
                                         db::RecordsetType::Dynaset, {db::Value(id)});
            row.edit();
        }
        // Cancels any pending edit first, then closes the row, the database and the workspace in
        // the reverse order of opening, so the lock is gone once the object leaves scope.
        ~OtherStation() {
            if (row.editing()) row.cancelUpdate();
            row.close();
            database.close();
            workspace.close();
        }
    };

    // The column name is pasted into the SQL, while the ID is bound, so callers pass only fixed
    // column names. The value comes back as text, e.g. "1" for E1's pay group.
    QString field(const QString& column, const QString& id) {
        return value("SELECT " + column + " FROM EMPLOY WHERE FID = ?", {db::Value(id)}).toString();
    }
};

TEST_F(EmployeeEditTest, ListsPaddedLinesAndLoadsTheChosenEmployee) {
    // A row with a NULL name, pay group 5 and FACTIVE 0 shows how an empty name is listed and
    // loaded: its line is X padded to nine characters, with nothing after it.
    execute("INSERT INTO EMPLOY (FID, FNAME, FPAYGROUP, FACTIVE) VALUES ('X', NULL, 5, 0)");
    station::EmployeeEdit& w = open();
    EXPECT_EQ(w.windowTitle(), "Edit Employee");
    // While the window is open its menu action is disabled; the last step checks that it comes
    // back.
    EXPECT_FALSE(menuItem()->isEnabled());
    QStringList lines;
    for (int i = 0; i < list(w)->count(); ++i) lines << list(w)->item(i)->text();
    EXPECT_EQ(lines, (QStringList{kLineE1, kLineE2, "E3       Cole, Cy", "X        "}));
    // Nothing is selected at first, so the boxes are empty and Update is disabled.
    EXPECT_TRUE(list(w)->selectedItems().isEmpty());
    EXPECT_EQ(support::textOf(w, "TxtID"), "");
    EXPECT_EQ(support::textOf(w, "CmdCancel"), "Close");
    EXPECT_FALSE(support::find<QPushButton>(w, "Cmdedit")->isEnabled());

    // Choosing a line loads that row into the boxes; the expected values are the fixture's stored
    // E1 row.
    support::choose(w, "Lstemployee", kLineE1);
    EXPECT_EQ(support::textOf(w, "TxtID"), "E1");
    EXPECT_EQ(support::textOf(w, "TxtName"), "Adams, Ann");
    EXPECT_EQ(support::textOf(w, "TxtSSNum"), "123-45-6789");
    EXPECT_EQ(support::textOf(w, "TxtPay"), "1");
    EXPECT_EQ(support::textOf(w, "TxtPhone"), "555-0101");
    EXPECT_TRUE(support::find<QCheckBox>(w, "chkactive")->isChecked());
    // Loading starts no edit.
    EXPECT_FALSE(editing(w));

    // A NULL name loads as an empty box, and a false FACTIVE as an unchecked box.
    support::choose(w, "Lstemployee", "X        ");
    EXPECT_EQ(support::textOf(w, "TxtID"), "X");
    EXPECT_EQ(support::textOf(w, "TxtName"), "");
    EXPECT_FALSE(support::find<QCheckBox>(w, "chkactive")->isChecked());

    // With no edit open the button reads Close, so this click shuts the window and re-enables the
    // menu item.
    support::click(w, "CmdCancel");
    admintest::settle();
    EXPECT_TRUE(menuItem()->isEnabled());
}

TEST_F(EmployeeEditTest, UpdateStoresTrimmedValuesAndReselectsTheEmployee) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    // The first change starts the edit and enables Update.
    support::setText(w, "TxtName", "  Adams, Anne ");
    EXPECT_TRUE(editing(w));
    EXPECT_TRUE(support::find<QPushButton>(w, "Cmdedit")->isEnabled());
    // Changing the ID saves the same row under the new key, so afterwards no E1 row exists. Spaces
    // around the ID and the name are trimmed before storing.
    support::setText(w, "TxtID", " E7 ");
    // Empty SSN and phone boxes are stored as NULL, not as empty strings.
    support::setText(w, "TxtSSNum", "");
    support::setText(w, "TxtPhone", "");
    support::setText(w, "TxtPay", "12");
    support::click(w, "chkactive");
    // After Update the edit closes and Update is disabled again. The list is rebuilt with the
    // saved row's new line selected and loaded.
    support::click(w, "Cmdedit");

    EXPECT_FALSE(editing(w));
    EXPECT_FALSE(support::find<QPushButton>(w, "Cmdedit")->isEnabled());
    EXPECT_EQ(count("EMPLOY WHERE FID = 'E1'"), 0);
    EXPECT_EQ(field("FNAME", "E7"), "Adams, Anne");
    EXPECT_TRUE(value("SELECT FSOC_SEC_NO FROM EMPLOY WHERE FID = 'E7'").isNull());
    EXPECT_TRUE(value("SELECT FPHONE FROM EMPLOY WHERE FID = 'E7'").isNull());
    EXPECT_EQ(field("FPAYGROUP", "E7"), "12");
    EXPECT_FALSE(value("SELECT FACTIVE FROM EMPLOY WHERE FID = 'E7'").toBool());
    ASSERT_GE(list(w)->currentRow(), 0);
    EXPECT_EQ(list(w)->currentItem()->text(), "E7       Adams, Anne");
    EXPECT_EQ(support::textOf(w, "TxtName"), "Adams, Anne");
    // The lock is gone: another station can edit the row now.
    OtherStation other(database->path(), "E7");
    EXPECT_TRUE(other.row.editing());
}

TEST_F(EmployeeEditTest, CancelRestoresTheStoredValues) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE2);
    support::setText(w, "TxtPhone", "555-7777");
    ASSERT_TRUE(editing(w));
    // During an edit the same button cancels instead of closing: the window stays open and the
    // boxes reload the stored row, here E2's NULL phone as an empty box.
    support::click(w, "CmdCancel");
    EXPECT_FALSE(editing(w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(support::textOf(w, "TxtPhone"), "");
    EXPECT_TRUE(value("SELECT FPHONE FROM EMPLOY WHERE FID = 'E2'").isNull());
    // Cancelling also gives the lock up, so another workspace can take it.
    OtherStation other(database->path(), "E2");
    EXPECT_TRUE(other.row.editing());
}

TEST_F(EmployeeEditTest, UpdateRefusesWhatTheEmployeeTableMayNotHold) {
    // Each case changes one box on E1 and expects one refusal on Update. The test cancels before
    // the next case, so every case starts from the stored row.
    struct Case {
        const char* box;
        QString typed;
        QString message;
        const char* focus;  // where the focus goes, or nullptr
    };
    // An ID of only spaces counts as empty once trimmed. A duplicate ID or name sends the focus
    // back to its box. The pay group must fit a signed 32-bit integer, which 3,000,000,000
    // exceeds.
    const Case cases[] = {
        {"TxtID", "  ", "Please enter Employee ID", nullptr},
        {"TxtID", "E2", "This Employee ID is already being used by another employee.", "TxtID"},
        {"TxtName", "", "Please enter Employee Name", nullptr},
        {"TxtName", "Baker, Bob", "This Employee Name is already being used by another employee.",
         "TxtName"},
        {"TxtPay", "", "Please enter Employee Pay Group", nullptr},
        {"TxtPay", "3000000000", "Pay Group must be between\r-2,147,483,648 and 2,147,483,647 !",
         "TxtPay"},
    };
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        support::setText(w, c.box, c.typed);
        dialogs->expectMessage(c.message);
        support::click(w, "Cmdedit");
        // A refused Update leaves the edit open.
        EXPECT_TRUE(editing(w));
        if (c.focus) {
            EXPECT_TRUE(support::find<QLineEdit>(w, c.focus)->hasFocus());
        }
        support::click(w, "CmdCancel");
        ASSERT_FALSE(editing(w));
    }
    // No case wrote anything: E1 is unchanged and the table still holds its three rows.
    EXPECT_EQ(field("FNAME", "E1"), "Adams, Ann");
    EXPECT_EQ(field("FPAYGROUP", "E1"), "1");
    EXPECT_EQ(count("EMPLOY"), 3);
}

TEST_F(EmployeeEditTest, OwnIdAndAnotherLetterCasePass) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    support::setText(w, "TxtPhone", "555-0102");  // id and name stay its own
    // Saving with E1's own ID and name passes the duplicate checks, so those checks skip the row
    // being edited.
    support::click(w, "Cmdedit");
    EXPECT_FALSE(editing(w));
    support::setText(w, "TxtID", "e2");  // differs from E2 in letter case only
    support::click(w, "Cmdedit");
    EXPECT_FALSE(editing(w));
    // The ID check compares letter case, so e2 is accepted beside E2 and is stored as typed.
    EXPECT_EQ(value("SELECT FID FROM EMPLOY WHERE FNAME = 'Adams, Ann'").toString(), "e2");
}

// Leaving the pay box checks the range at once. The limits are those of a signed 32-bit integer,
// so 2,147,483,648 (one over the top) is refused and -2,147,483,648 (the bottom) is kept.
TEST_F(EmployeeEditTest, PayGroupOutOfRangeIsRefusedOnLeavingTheBox) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    auto* pay = support::find<QLineEdit>(w, "TxtPay");
    // Leaving an untouched box writes its normal form back and starts no edit.
    admintest::leave(*pay);
    EXPECT_FALSE(editing(w));
    pay->setText("2147483648");
    dialogs->expectMessage("Pay Group must be between\r-2,147,483,648 and 2,147,483,647 !");
    admintest::leave(*pay);
    // A refused value keeps the focus in the box.
    EXPECT_TRUE(pay->hasFocus());
    pay->setText("-2147483648");
    admintest::leave(*pay);
    support::click(w, "Cmdedit");
    EXPECT_EQ(field("FPAYGROUP", "E1"), "-2147483648");
}

TEST_F(EmployeeEditTest, AnEmployeeEditedElsewhereIsReportedAndLeftAlone) {
    // Choosing a row takes no lock: the OtherStation below can still lock E1.
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    {
        OtherStation other(database->path(), "E1");
        // The lock is tried on the first change. When another station holds it, the message shows,
        // the typed text is reverted and no edit opens.
        dialogs->expectMessage(kBeingEdited);
        support::setText(w, "TxtName", "Changed, Name");
        // The typed change is undone; no edit is open.
        EXPECT_EQ(support::textOf(w, "TxtName"), "Adams, Ann");
        EXPECT_FALSE(editing(w));
        EXPECT_FALSE(support::find<QPushButton>(w, "Cmdedit")->isEnabled());
        dialogs->expectMessage(kBeingEdited);
        // A checkbox click is handled the same way: the box springs back to checked.
        support::click(w, "chkactive");
        EXPECT_TRUE(support::find<QCheckBox>(w, "chkactive")->isChecked());
    }
    // Nothing reached the table while the row was held.
    EXPECT_EQ(field("FNAME", "E1"), "Adams, Ann");
    EXPECT_TRUE(value("SELECT FACTIVE FROM EMPLOY WHERE FID = 'E1'").toBool());

    // Once the other station let go, the edit goes through.
    support::setText(w, "TxtName", "Changed, Name");
    EXPECT_TRUE(editing(w));
    support::click(w, "Cmdedit");
    EXPECT_EQ(field("FNAME", "E1"), "Changed, Name");
}

TEST_F(EmployeeEditTest, TheHeldRowIsLockedAgainstOtherStations) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE2);
    support::setText(w, "TxtPay", "9");
    ASSERT_TRUE(editing(w));
    // Another station can neither edit nor overwrite the row meanwhile.
    EXPECT_THROW(OtherStation(database->path(), "E2"), db::DbError);
    EXPECT_THROW(execute("UPDATE EMPLOY SET FPAYGROUP = 4 WHERE FID = 'E2'"), db::DbError);
    EXPECT_THROW(execute("DELETE FROM EMPLOY WHERE FID = 'E2'"), db::DbError);
    support::click(w, "Cmdedit");
    EXPECT_EQ(field("FPAYGROUP", "E2"), "9");
}

TEST_F(EmployeeEditTest, AnEmployeeHeldByAnotherProcessIsReported) {
    // As used here, the peer process opens the same database file, and its "edit" command locks
    // the row with the given rowid. Its "cancel" command releases the row, and each command is
    // answered with "ok".
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const qint64 rowid = value("SELECT rowid FROM EMPLOY WHERE FID = 'E2'").toLong();
    ASSERT_EQ(peer.send(QString("edit EMPLOY %1").arg(rowid)), "ok");

    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE2);
    // A lock held by another process is handled the same as one from another workspace: message,
    // reverted text, no edit, nothing stored.
    dialogs->expectMessage(kBeingEdited);
    support::setText(w, "TxtName", "Other, Name");
    EXPECT_EQ(support::textOf(w, "TxtName"), "Baker, Bob");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(field("FNAME", "E2"), "Baker, Bob");

    // Once the peer releases the row, the edit starts and saves normally.
    ASSERT_EQ(peer.send("cancel"), "ok");
    support::setText(w, "TxtName", "Other, Name");
    EXPECT_TRUE(editing(w));
    support::click(w, "Cmdedit");
    EXPECT_EQ(field("FNAME", "E2"), "Other, Name");
}

TEST_F(EmployeeEditTest, ChoosingAnotherEmployeeDuringAnEdit) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    support::setText(w, "TxtPhone", "555-1111");

    // Cancel: back on the employee being edited, the typed value kept.
    dialogs->expectMessage(kSaveQuestion, ui::Answer::Cancel);
    support::choose(w, "Lstemployee", kLineE2);
    EXPECT_EQ(list(w)->currentItem()->text(), kLineE1);
    EXPECT_EQ(support::textOf(w, "TxtPhone"), "555-1111");
    EXPECT_TRUE(editing(w));
    // The question offers Yes, No and Cancel, with Cancel as the default.
    const ui::ShownDialog& asked = dialogs->shown().back();
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(asked.defaultButton, ui::Answer::Cancel);

    // No: the typed values go, the chosen employee shows.
    dialogs->expectMessage(kSaveQuestion, ui::Answer::No);
    support::choose(w, "Lstemployee", kLineE2);
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(support::textOf(w, "TxtID"), "E2");
    EXPECT_EQ(field("FPHONE", "E1"), "555-0101");

    // Yes: saved; the saved employee is selected and loaded.
    support::setText(w, "TxtPhone", "555-2222");
    // Yes saves the employee being edited (E2). It then selects and loads that employee again
    // rather than the clicked E1.
    dialogs->expectMessage(kSaveQuestion, ui::Answer::Yes);
    support::choose(w, "Lstemployee", kLineE1);
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(field("FPHONE", "E2"), "555-2222");
    EXPECT_EQ(list(w)->currentItem()->text(), kLineE2);
    EXPECT_EQ(support::textOf(w, "TxtPhone"), "555-2222");
}

TEST_F(EmployeeEditTest, ARefusedSaveKeepsTheEditOnItsEmployee) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    support::setText(w, "TxtName", "Baker, Bob");
    // Yes runs the same checks as Update. A duplicate name is refused, so the selection stays on
    // E1 with the edit open, and neither row changes.
    dialogs->expectMessage(kSaveQuestion, ui::Answer::Yes);
    dialogs->expectMessage("This Employee Name is already being used by another employee.");
    support::choose(w, "Lstemployee", kLineE2);
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(list(w)->currentItem()->text(), kLineE1);
    EXPECT_EQ(support::textOf(w, "TxtName"), "Baker, Bob");
    EXPECT_EQ(field("FNAME", "E1"), "Adams, Ann");
    EXPECT_EQ(field("FNAME", "E2"), "Baker, Bob");
}

TEST_F(EmployeeEditTest, ClosingDuringAnEditAsks) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE1);
    support::setText(w, "TxtPay", "5");
    // The window sits in the main window's MDI area; closing its frame goes through the same save
    // question.
    QMdiSubWindow* frame = main->workspace()->subWindowList().value(0);
    ASSERT_TRUE(frame);

    // Cancel vetoes the close: close() returns false and the edit stays open.
    dialogs->expectMessage(kSaveQuestion, ui::Answer::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(editing(w));

    // No discards the change and lets the window close.
    dialogs->expectMessage(kSaveQuestion, ui::Answer::No);
    EXPECT_TRUE(frame->close());
    admintest::settle();
    EXPECT_EQ(field("FPAYGROUP", "E1"), "1");
    EXPECT_TRUE(menuItem()->isEnabled());
    // Its lock went with it.
    OtherStation other(database->path(), "E1");
    EXPECT_TRUE(other.row.editing());
}

TEST_F(EmployeeEditTest, NoEmployeesSaysSoAndCloses) {
    // With an empty table the window shows a message and does not stay open. openChild is called
    // directly because open() would throw when no window is found.
    execute("DELETE FROM EMPLOY");
    dialogs->expectMessage("No employees exist in the database. ");
    openChild(new station::EmployeeEdit, "menEmployEdit");
    admintest::settle();
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(menuItem()->isEnabled());
}

TEST_F(EmployeeEditTest, AnEmployeeRemovedElsewhereIsNotRecreated) {
    station::EmployeeEdit& w = open();
    support::choose(w, "Lstemployee", kLineE2);
    // The row disappears from under the window before any edit starts.
    execute("DELETE FROM EMPLOY WHERE FID = 'E2'");
    // With the row gone, no edit opens and the typed name is never inserted as a new row.
    support::setText(w, "TxtName", "Ghost, Gus");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(count("EMPLOY"), 2);
    EXPECT_EQ(count("EMPLOY WHERE FNAME = 'Ghost, Gus'"), 0);
}

}  // namespace
