/*
 * Drives the punch editor as a user would: it lists a choice of punches, sorts on heading clicks,
 * shows a clicked row in the detail area, checks the typed date and counts, and saves. Each test
 * seeds punches through the fixture, opens the editor with a job or a date-range selection, clicks
 * rows and headings and types into boxes. It then checks the grid text, the detail, the
 * highlighted rows and the full PUNCHES dump. A message a step should raise is registered on
 * `dialogs` before that step, and several tests check that a refused save leaves both the table
 * and the typed entries as they were. Other tests cover a lock held by a second process, a file
 * that cannot be written, and a punch removed while it is shown.
 */
#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/ui/Grid.h"
#include "supervisor/punches/PunchSelection.h"
#include "tests/supervisor/punches/PunchEditFixture.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/UnprivilegedFiles.h"

namespace {

using supervisor::PunchSelection;

// Expected message texts; lines within a message are separated by \r, and kUnable is the first
// part of the unwritable-file message.
const QString kNoPunches = "The database does not contain any punches.";
const QString kGone = "This punch no longer exists.";
const QString kUnable = "Unable to update the punch.  Please try again later.";
const QString kLocked = "This punch is being edited by another user.\rPlease try again later.";

class PunchEditTest : public support::PunchEditFixture {
protected:
    // The punches of job J100.
    QWidget* openJob(const QString& job = "J100") { return openEditor({{}, {}, job}); }

    // What the detail area shows: employee, job, punch, station, type, date,
    // firsts, seconds and the four flags as 0/1.
    static QStringList detail(const QWidget& editor) {
        // Reads the eight texts first and the four flags after them, so a single comparison covers
        // the whole detail area in a fixed order.
        QStringList shown;
        for (const char* name : {"lblEmploy", "lblJob", "lblInOut", "lblStation", "lblType",
                                 "txtDate", "txtFirsts", "txtSeconds"})
            shown << support::textOf(editor, name);
        for (const char* name :
             {"chkBadCuts", "chkMissingCuts", "chkMachineTrouble", "chkBadFabric"})
            shown << (support::find<QCheckBox>(editor, name)->isChecked() ? "1" : "0");
        return shown;
    }
    static QStringList emptyDetail() {
        // Eight empty texts and four unchecked flags, in the same order that detail() reads them.
        return {"", "", "", "", "", "", "", "", "0", "0", "0", "0"};
    }
    // The data rows highlighted in the grid (1-based).
    static QList<int> highlighted(const QWidget& editor) {
        QList<int> rows;
        // selectedRows gives 0-based model rows; adding 1 matches the numbering used by clickRow
        // and rowOf.
        for (const QModelIndex& index : grid(editor)->selectionModel()->selectedRows())
            rows << index.row() + 1;
        return rows;
    }
    static void type(QWidget& editor, const char* box, const QString& text) {
        support::setText(editor, box, text);
    }
};

}  // namespace

TEST_F(PunchEditTest, ListsTheChoiceInThirteenFormattedColumns) {
    // A US locale fixes the digit grouping and the date order that the expected cells use.
    support::LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    addPunch({.time = "2003-01-15 14:05:09",
              .firsts = db::Value::fromLong(1234),
              .seconds = db::Value::fromLong(1234567),
              .trouble = {true, false, true, false}});
    addPunch({.employee = "E2",
              .inout = "Clock In",
              .time = "2003-01-15 00:00:00",
              .station = db::Value::fromInteger(12),
              .type = "Packaging",
              .firsts = db::Value::null(),
              .seconds = db::Value::fromLong(0),
              .description = db::Value::null()});
    // The null station, firsts, seconds and description must show as empty cells, and the negative
    // count keeps its sign.
    addPunch({.time = "2003-01-15 12:00:00",
              .station = db::Value::null(),
              .firsts = db::Value::fromLong(-5),
              .seconds = db::Value::null(),
              .description = db::Value("Sew\ttrim"),
              .trouble = {false, true, false, true}});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Edit Punches");
    const ui::Grid* cells = grid(*editor);
    // Four grid rows: the heading row plus the three punches.
    ASSERT_EQ(cells->rows(), 4);
    ASSERT_EQ(cells->cols(), 13);

    struct Column {
        const char* heading;
        int width;
        Qt::Alignment alignment;
        const char* cells[3];
    };
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    // Midnight shows as "12:00:00 am" and noon as "12:00:00 pm"; the tab in the description shows
    // as a space, and the counts are grouped in thousands.
    const Column columns[] = {
        {"Employee", 1200, left, {"Adams, Ann", "Baker, Bob", "Adams, Ann"}},
        {"Job Number", 1000, left, {"J100", "J100", "J100"}},
        {"Station #", 900, left, {"1", "12", ""}},
        {"Station Type", 1000, left, {"Cutting", "Packaging", "Cutting"}},
        {"Punch", 1000, left, {"Clock Out", "Clock In", "Clock Out"}},
        {"Description", 2500, left, {"Cut panels", "", "Sew trim"}},
        {"Date / Time",
         2000,
         left,
         {"01/15/2003 02:05:09 pm", "01/15/2003 12:00:00 am", "01/15/2003 12:00:00 pm"}},
        {"Firsts / Completed", 1500, right, {"1,234", "", "-5"}},
        {"Seconds", 1800, right, {"1,234,567", "0", ""}},
        {"Bad Cuts", 1000, left, {"True", "False", "False"}},
        {"Missing Cuts", 1000, left, {"False", "False", "True"}},
        {"Machine Trouble", 1500, left, {"True", "False", "False"}},
        {"Bad Fabric", 1000, left, {"False", "False", "True"}},
    };
    for (int col = 0; col < 13; ++col) {
        const Column& c = columns[col];
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(cells->textMatrix(0, col), c.heading);
        // Widths may differ by up to 15 of the grid's units.
        EXPECT_NEAR(cells->colWidth(col), c.width, 15);
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(cells->textMatrix(row, col), c.cells[row - 1]) << "row " << row;
            if (!cells->textMatrix(row, col).isEmpty()) {
                // The test uses & so a cell passes when it carries the expected horizontal flag,
                // whatever vertical flag comes with it.
                EXPECT_TRUE(cells->item(row - 1, col)->textAlignment() & c.alignment);
            }
        }
    }
    // The editor opens with nothing picked.
    EXPECT_EQ(detail(*editor), emptyDetail());
    EXPECT_TRUE(highlighted(*editor).isEmpty());
}

TEST_F(PunchEditTest, ListsOnlyClearedPunchesOfKnownEmployees) {
    // Of the four punches, only this one is cleared, belongs to a known employee and is on J100;
    // the others fail on cleared, employee and job in turn.
    addPunch({.employee = "E1", .time = "2024-03-04 08:00:00"});
    addPunch(
        {.employee = "E2", .inout = "Clock In", .time = "2024-03-04 09:00:00", .cleared = false});
    addPunch({.employee = "E9", .time = "2024-03-04 10:00:00"});  // not in EMPLOY
    addPunch({.employee = "E2", .job = "J200", .time = "2024-03-04 11:00:00"});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);
    // Column 6 is Date / Time, so the one listed time identifies the punch that passed.
    EXPECT_EQ(column(*editor, 6), QStringList{"03/04/2024 08:00:00 am"});
}

TEST_F(PunchEditTest, WithNothingToListItSaysSoAndNeverShows) {
    addPunch({.employee = "E2", .inout = "Clock In", .cleared = false});
    addPunch({.employee = "E9"});
    // A job choice and a date-range choice must both find nothing, since the only punches are not
    // cleared or belong to an unknown employee.
    for (const PunchSelection& choice :
         {PunchSelection{{}, {}, "J100"}, PunchSelection{day(2024, 3, 4), day(2024, 3, 5), ""}}) {
        dialogs->expectMessage(kNoPunches);
        EXPECT_EQ(openEditor(choice), nullptr);
        settle();
        // settle() lets pending events run, so a window that briefly opened would show up here.
        EXPECT_TRUE(host->workspace()->subWindowList().isEmpty());
    }
}

TEST_F(PunchEditTest, SortableHeadingsSortAndTheOthersAreRefused) {
    addPunch({.employee = "E2",
              .time = "2024-03-04 09:00:00",
              .station = db::Value::fromInteger(3),
              .firsts = db::Value::fromLong(20)});
    addPunch({.employee = "E1",
              .time = "2024-03-04 11:00:00",
              .station = db::Value::fromInteger(2),
              .firsts = db::Value::fromLong(5)});
    addPunch({.employee = "E3",
              .time = "2024-03-04 08:00:00",
              .station = db::Value::fromInteger(1),
              .firsts = db::Value::fromLong(1000)});
    QWidget* editor = openEditor({day(2024, 3, 4), day(2024, 3, 5), ""});
    ASSERT_NE(editor, nullptr);
    // The listed order follows the insertion order; column 7 (Firsts) serves to read the order in
    // every case below.
    const QStringList written = {"20", "5", "1,000"};
    EXPECT_EQ(column(*editor, 7), written);

    struct Case {
        int col;
        QStringList firsts;  // the order, seen in the firsts column
    };
    // Date: 08:00, 09:00, 11:00 gives 1,000, 20, 5. Employee: the two "Adams, Ann" rows tie and
    // keep E1 (5) before E3 (1,000). Station 1, 2, 3 gives 1,000, 5, 20. Firsts sorts by number,
    // where a text sort would put "1,000" first. Job Number does sort, but every row is J100, so
    // the order returns to the written order instead of keeping the Firsts order.
    const Case cases[] = {
        {6, {"1,000", "20", "5"}},  // Date / Time
        {0, {"5", "1,000", "20"}},  // Employee: ties in the written order
        {2, {"1,000", "5", "20"}},  // Station #
        {7, {"5", "20", "1,000"}},  // Firsts / Completed, as numbers
        {1, written},               // Job Number: all alike
        {3, written},
        {4, written},
        {5, written},
        {8, written},
        {9, written},
        {10, written},
        {11, written},
        {12, written},
    };
    for (const Case& c : cases) {
        const QString heading = grid(*editor)->textMatrix(0, c.col);
        SCOPED_TRACE(heading.toStdString());
        // A row is picked before each heading click so the test can see that the click empties the
        // detail and the highlight, whether it sorts or is refused.
        clickRow(*editor, 2);
        ASSERT_NE(detail(*editor), emptyDetail());
        // Only Employee, Job Number, Station #, Date / Time and Firsts are sortable.
        const bool sorts = c.col <= 2 || c.col == 6 || c.col == 7;
        if (!sorts) dialogs->expectMessage("Cannot sort by that criteria.  Please try again.");
        clickHeading(*editor, c.col);
        EXPECT_EQ(column(*editor, 7), c.firsts);
        EXPECT_EQ(detail(*editor), emptyDetail());
        EXPECT_TRUE(highlighted(*editor).isEmpty());
    }
}

TEST_F(PunchEditTest, AReloadThatFindsNothingSaysSoAndCloses) {
    const qint64 punch = addPunch({});
    QPointer<QWidget> editor = openJob();
    ASSERT_NE(editor, nullptr);
    // The only punch goes away under the open window, so the next reload lists nothing.
    execute("DELETE FROM PUNCHES WHERE rowid = ?", {supervisor::rowIdValue(punch)});
    dialogs->expectMessage(kNoPunches);
    // An Employee heading click reloads the list; with nothing found, the window shows the message
    // and closes, which turns the QPointer null.
    clickHeading(*editor, 0);
    settle();
    EXPECT_TRUE(editor.isNull());
}

// Two employees of one name punching at the same time, and an administrator
// pair on one job with one time: each row is its own punch.
TEST_F(PunchEditTest, EachRowShowsAndSavesItsOwnPunch) {
    addPunch({.employee = "E1",
              .job = "J100",
              .inout = "Clock In",
              .time = "2024-03-04 08:00:00",
              .station = db::Value::fromInteger(1),
              .firsts = db::Value::fromLong(1)});
    addPunch({.employee = "E3",
              .job = "J200",
              .inout = "Clock Out",
              .time = "2024-03-04 08:00:00",
              .station = db::Value::fromInteger(2),
              .firsts = db::Value::fromLong(2)});
    addPunch({.employee = "E2",
              .job = "J100",
              .inout = "Clock In",
              .time = "2024-03-04 09:00:00",
              .station = db::Value::fromInteger(3),
              .firsts = db::Value::fromLong(3)});
    addPunch({.employee = "E2",
              .job = "J100",
              .inout = "Clock Out",
              .time = "2024-03-04 09:00:00",
              .station = db::Value::fromInteger(3),
              .firsts = db::Value::fromLong(4),
              .trouble = {false, false, false, true}});
    // E1 and E3 share a name and a time, and E2's two punches share a job and a time, so each row
    // can only be told apart by its own punch.
    QWidget* editor = openEditor({day(2024, 3, 4), day(2024, 3, 5), ""});
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(grid(*editor)->rows(), 5);

    const QStringList shown[] = {
        {"Adams, Ann", "J100", "Clock In", "1", "Cutting", "03/04/2024 08:00:00 AM", "1", "0", "0",
         "0", "0", "0"},
        {"Adams, Ann", "J200", "Clock Out", "2", "Cutting", "03/04/2024 08:00:00 AM", "2", "0", "0",
         "0", "0", "0"},
        {"Baker, Bob", "J100", "Clock In", "3", "Cutting", "03/04/2024 09:00:00 AM", "3", "0", "0",
         "0", "0", "0"},
        {"Baker, Bob", "J100", "Clock Out", "3", "Cutting", "03/04/2024 09:00:00 AM", "4", "0", "0",
         "0", "0", "1"},
    };
    // Rows are clicked out of order so that a detail carried over from a neighbouring row cannot
    // pass.
    for (int row : {4, 1, 3, 2}) {
        clickRow(*editor, row);
        EXPECT_EQ(detail(*editor), shown[row - 1]) << "row " << row;
        EXPECT_EQ(highlighted(*editor), QList<int>{row});
    }

    // Saving the second of each pair changes that punch and no other.
    for (int row : {2, 4}) {
        clickRow(*editor, row);
        const QString before = punchesAsText();
        type(*editor, "txtFirsts", "77");
        support::click(*editor, "cmdEdit");
        const QString after = punchesAsText();
        QStringList changed;
        const QStringList b = before.split(" / "), a = after.split(" / ");
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) changed << a[i];
        ASSERT_EQ(changed.size(), 1) << "row " << row;
        EXPECT_TRUE(changed[0].contains(row == 2 ? "'E3'|'J200'|77" : "'E2'|'J100'|77"))
            << changed[0].toStdString();
    }
}

TEST_F(PunchEditTest, SaveChecksItsBoxesInOrderAndWritesNothingOnARefusal) {
    addPunch({.time = "2024-03-04 10:00:00"});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);
    // Taken before any attempt, so each refusal below must leave the table exactly as seeded.
    const QString stored = punchesAsText();

    // Before any click the detail area is empty.
    dialogs->expectMessage("Please enter Date/Time");
    support::click(*editor, "cmdEdit");

    clickRow(*editor, 1);
    struct Case {
        const char* date;
        const char* firsts;
        const char* seconds;
        const char* message;
        const char* focus;  // the box that gets the focus, if any
    };
    // The checks run date, then firsts, then seconds: a blank date wins over a bad count, and an
    // invalid date wins over empty counts. 2147483648 is one past the largest 32-bit signed
    // integer, and -2147483649 is one below the smallest. Empty entries report without moving the
    // focus.
    const Case cases[] = {
        {"", "1", "1", "Please enter Date/Time", nullptr},
        {"   ", "x", "x", "Please enter Date/Time", nullptr},
        {"13/45/2024", "1", "1", "Only a valid date can be entered in the date field.", "txtDate"},
        {"soon", "", "", "Only a valid date can be entered in the date field.", "txtDate"},
        {"3/4/2024", " ", "1", "Please enter Firsts", nullptr},
        {"3/4/2024", "ten", "1", "Only a valid number can be entered in the firsts field.",
         "txtFirsts"},
        {"3/4/2024", "2147483648", "1", "Only a valid number can be entered in the firsts field.",
         "txtFirsts"},
        // A count is written in digits: no exponent.
        {"3/4/2024", "1e3", "1", "Only a valid number can be entered in the firsts field.",
         "txtFirsts"},
        {"3/4/2024", "1", "", "Please enter Seconds", nullptr},
        {"3/4/2024", "1", "1e12", "Only a valid number can be entered in the seconds field.",
         "txtSeconds"},
        {"3/4/2024", "1", "-2147483649", "Only a valid number can be entered in the seconds field.",
         "txtSeconds"},
        {"3/4/2024", "1", "2E1", "Only a valid number can be entered in the seconds field.",
         "txtSeconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        type(*editor, "txtDate", c.date);
        type(*editor, "txtFirsts", c.firsts);
        type(*editor, "txtSeconds", c.seconds);
        // The focus is moved away first, so a focus found on the box afterwards shows that the
        // save put it there.
        support::find<QWidget>(*editor, "chkBadCuts")->setFocus();
        dialogs->expectMessage(c.message);
        support::click(*editor, "cmdEdit");
        if (c.focus) {
            EXPECT_EQ(editor->focusWidget()->objectName(), c.focus);
        }
        // The entries stay as typed.
        EXPECT_EQ(support::textOf(*editor, "txtDate"), c.date);
        EXPECT_EQ(punchesAsText(), stored);
    }
}

TEST_F(PunchEditTest, SaveWritesTheTimeCountsAndFlagsOnly) {
    const qint64 punch = addPunch({.employee = "E2",
                                   .job = "J200",
                                   .inout = "Clock Out",
                                   .time = "2024-03-04 10:00:00",
                                   .station = db::Value::fromInteger(7),
                                   .type = "Assembly",
                                   .firsts = db::Value::null(),
                                   .seconds = db::Value::fromLong(3),
                                   .description = "Trim",
                                   .trouble = {true, true, false, false}});
    // Both flags are set, so the dump shows that a save leaves them as they were.
    execute("UPDATE PUNCHES SET FSUPERVISOR = -1, FAUTOLOG = -1");
    QWidget* editor = openJob("J200");
    ASSERT_NE(editor, nullptr);
    const QStringList listed = rowOf(*editor, 1);
    clickRow(*editor, 1);
    EXPECT_EQ(support::textOf(*editor, "txtFirsts"), "0");  // no value shows 0

    type(*editor, "txtDate", "3/5/2024 7:30 PM");
    // 2.5 is stored as 2 and 3.5 as 4.
    type(*editor, "txtFirsts", "2.5");  // halves go to the even neighbour
    type(*editor, "txtSeconds", "3.5");
    support::find<QCheckBox>(*editor, "chkBadCuts")->setChecked(false);
    support::find<QCheckBox>(*editor, "chkMachineTrouble")->setChecked(true);
    support::click(*editor, "cmdEdit");  // no message follows

    // Only FAITEMS, FBITEMS, FTIME and the flags change: Bad Cuts is cleared and Machine Trouble
    // is set, giving 0|-1|-1|0. The employee, job, station, type, description and cleared flag
    // stay as they were.
    EXPECT_EQ(punchesAsText(),
              QString("%1:'E2'|'J200'|2|4|'Clock Out'|'2024-03-05 19:30:00'|0|-1|-1|0|'Trim'|7|"
                      "'Assembly'|-1|-1|-1")
                  .arg(punch));
    // The grid shows the earlier values until it is reloaded; the detail the saved ones.
    EXPECT_EQ(rowOf(*editor, 1), listed);
    EXPECT_EQ(support::textOf(*editor, "txtDate"), "3/5/2024 7:30 PM");
    // A Date / Time heading click reloads the grid, so the row now shows the saved values from
    // column 6 on.
    clickHeading(*editor, 6);
    EXPECT_EQ(rowOf(*editor, 1).mid(6),
              QStringList({"03/05/2024 07:30:00 pm", "2", "4", "False", "True", "True", "False"}));

    // A punch without firsts saves 0.
    execute("UPDATE PUNCHES SET FAITEMS = NULL");
    // Clicking the row again reloads the detail from the table, where the null shows as 0.
    clickRow(*editor, 1);
    support::click(*editor, "cmdEdit");
    EXPECT_EQ(value("SELECT FAITEMS FROM PUNCHES").toLong(), 0);
}

TEST_F(PunchEditTest, ValuesTypedIntoTheEmptiedDetailChangeNoPunch) {
    addPunch({});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);
    clickRow(*editor, 1);
    // After the reload no punch is picked, so the save below has no target and must refuse.
    clickHeading(*editor, 0);  // reloads: the detail is emptied
    const QString stored = punchesAsText();
    type(*editor, "txtDate", "3/4/2024");
    type(*editor, "txtFirsts", "9");
    type(*editor, "txtSeconds", "9");
    dialogs->expectMessage("Please click the punch to change in the list.");
    support::click(*editor, "cmdEdit");
    EXPECT_EQ(punchesAsText(), stored);
}

// A save the file refuses says why, as every editor's failed save does: the
// punch held by another program, or a file that cannot be written. Nothing
// changes, the entries stay as typed, and once the trouble is over the same
// press saves them.
TEST_F(PunchEditTest, ARefusedSaveSaysWhyAndChangesNothing) {
    const qint64 punch = addPunch({.firsts = db::Value::fromLong(5)});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);
    clickRow(*editor, 1);
    // A second process with its own connection to the same database file.
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    const QString folder = database->folder();
    const auto folderMode = QFile::permissions(folder);
    const auto fileMode = QFile::permissions(database->path());
    // The second case makes the file read-only and keeps execute on the folder, so the file can
    // still be reached but not written.
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

    struct Case {
        const char* what;
        QString message;
        std::function<void()> trouble;
        std::function<void()> over;
    };
    const Case cases[] = {
        {"held by another program", kLocked,
         [&] { ASSERT_EQ(peer.send(QString("edit PUNCHES %1").arg(punch)), "ok"); },
         [&] { ASSERT_EQ(peer.send("cancel"), "ok"); }},
        {"a file that cannot be written",
         kUnable + "\rThe database file " + QDir::toNativeSeparators(databasePath) +
             " cannot be written.",
         [&] {
             ASSERT_TRUE(QFile::setPermissions(database->path(), readOnly));
             ASSERT_TRUE(QFile::setPermissions(
                 folder, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
         },
         [&] {
             QFile::setPermissions(folder, folderMode);
             QFile::setPermissions(database->path(), fileMode);
         }},
    };
    // Each case types a new count (6, then 7), so the final save can be told apart from the
    // earlier ones.
    int firsts = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type(*editor, "txtFirsts", QString::number(++firsts));
        const QString stored = punchesAsText();
        c.trouble();
        dialogs->expectMessage(c.message);
        {
            // The plant's user, for whom the file's modes hold.
            const support::UnprivilegedFiles user;
            support::click(*editor, "cmdEdit");
        }
        // The trouble is removed before the checks, so a failed check does not leave the peer's
        // lock or the read-only modes in place.
        c.over();
        EXPECT_EQ(punchesAsText(), stored);
        EXPECT_EQ(support::textOf(*editor, "txtFirsts"), QString::number(firsts));

        // The trouble over, the window still works.
        support::click(*editor, "cmdEdit");
        EXPECT_EQ(value("SELECT FAITEMS FROM PUNCHES").toLong(), firsts);
    }
}

// The program started on a file that cannot be written, so that it holds
// the file read-only from the start: the save says why, as the other editors
// do, and once the file can be written the same press saves.
TEST_F(PunchEditTest, OnAFileReadOnlySinceTheStartASaveSaysWhy) {
    addPunch({.firsts = db::Value::fromLong(5)});
    const QString folder = database->folder();
    const auto folderMode = QFile::permissions(folder);
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto writable = readOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A file this program never opened, so that nothing of it is held writable.
    const QString started = database->file("started.twk");
    // The copy starts read-only while the folder stays writable, so only the file itself refuses
    // writes.
    ASSERT_TRUE(QFile::copy(database->path(), started));
    ASSERT_TRUE(QFile::setPermissions(started, readOnly));
    ASSERT_TRUE(QFile::setPermissions(
        folder, writable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    QWidget* editor = nullptr;
    {
        // The plant's user, for whom the file's modes hold.
        const support::UnprivilegedFiles user;
        databasePath = started;
        // Reopens the program's database on the read-only copy, as a start on an unwritable file
        // would.
        openDatabase();
        editor = openJob();
        ASSERT_NE(editor, nullptr);
        clickRow(*editor, 1);
        type(*editor, "txtFirsts", "6");
        dialogs->expectMessage(kUnable + "\rThe database file " +
                               QDir::toNativeSeparators(started) + " cannot be written.");
        support::click(*editor, "cmdEdit");
    }
    // Checks that every expected message was shown.
    EXPECT_TRUE(dialogs->done());
    const auto firsts = [] {
        // Reads through the program's own connection to the copy, not the fixture's connection.
        return mainDb.openRecordset("SELECT FAITEMS FROM PUNCHES", db::RecordsetType::Snapshot)
            .field(0)
            .toLong();
    };
    EXPECT_EQ(firsts(), 5);
    EXPECT_EQ(support::textOf(*editor, "txtFirsts"), "6");

    // The file becomes writable, and the same click with no new typing must then store 6.
    ASSERT_TRUE(QFile::setPermissions(started, writable));
    {
        const support::UnprivilegedFiles user;
        support::click(*editor, "cmdEdit");
    }
    EXPECT_EQ(firsts(), 6);
    QFile::setPermissions(folder, folderMode);
}

TEST_F(PunchEditTest, APunchRemovedMeanwhileIsReportedAndNothingChanges) {
    const qint64 first =
        addPunch({.time = "2024-03-04 08:00:00", .firsts = db::Value::fromLong(1)});
    const qint64 second =
        addPunch({.time = "2024-03-04 09:00:00", .firsts = db::Value::fromLong(2)});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);

    // Shown, then removed before the save.
    clickRow(*editor, 2);
    // The punch shown in the detail is removed before the save, so the save must find it gone.
    execute("DELETE FROM PUNCHES WHERE rowid = ?", {supervisor::rowIdValue(second)});
    const QString stored = punchesAsText();
    dialogs->expectMessage(kGone);
    support::click(*editor, "cmdEdit");
    EXPECT_EQ(punchesAsText(), stored);

    // A click on the removed punch's row keeps the detail of the shown one.
    clickRow(*editor, 1);
    const QStringList shown = detail(*editor);
    dialogs->expectMessage(kGone);
    // The click on the removed punch's row reports it gone, and the detail and the highlight stay
    // on row 1.
    clickRow(*editor, 2);
    EXPECT_EQ(detail(*editor), shown);
    EXPECT_EQ(highlighted(*editor), QList<int>{1});

    // The window still works.
    type(*editor, "txtFirsts", "10");
    support::click(*editor, "cmdEdit");
    // Row 1's punch, still present, receives the save.
    EXPECT_EQ(value("SELECT FAITEMS FROM PUNCHES WHERE rowid = ?", {supervisor::rowIdValue(first)})
                  .toLong(),
              10);
}

// The detail's date is in the computer's own format; saved unchanged it
// reaches the stored time to the second.
TEST_F(PunchEditTest, InADayFirstLocaleTheDetailReadsBackTheSameInstant) {
    support::LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    addPunch({.time = "2003-01-05 14:05:09"});
    QWidget* editor = openJob();
    ASSERT_NE(editor, nullptr);
    // The grid keeps month-first order with the locale's dots and a 12-hour clock.
    EXPECT_EQ(grid(*editor)->textMatrix(1, 6), "01.05.2003 02:05:09 pm");
    clickRow(*editor, 1);
    // The detail uses the day-first, 24-hour format of the German locale.
    EXPECT_EQ(support::textOf(*editor, "txtDate"), "05.01.2003 14:05:09");
    support::click(*editor, "cmdEdit");
    // FTIME || '' forces the stored text form, which must match the seeded time to the second.
    EXPECT_EQ(value("SELECT FTIME || '' FROM PUNCHES").toString(), "2003-01-05 14:05:09");
}
