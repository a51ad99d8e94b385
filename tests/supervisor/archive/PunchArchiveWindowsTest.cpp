#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include "supervisor/archive/PunchArchiveMessages.h"
#include "supervisor/common/RemovalMessages.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/supervisor/archive/PunchArchiveFixture.h"
#include "tests/support/PeerProcess.h"

namespace {

using support::at;

// Every punch archive window fails as an archive does.
const QString kUnable = supervisor::unableMessage("archive");

// `name` is both the window's object name and the host's key for its menu item. `item` is the main
// form's action name, `from` and `to` are the date box names, and `lists` marks windows whose
// boxes are editable combo boxes filled with punch days rather than text boxes.
struct WindowDesign {
    const char* name;
    const char* item;
    const char* caption;
    const char* button;
    const char* from;
    const char* to;
    bool lists;
};

const WindowDesign kArchive{
    "ArchivePunch", "menpunchArch", "Archive Punches", "Archive", "cmbStart", "cmbEnd", true};
const WindowDesign kDelete{"DeletePunch", "menPunchDel", "Delete Punches", "Delete", "cmbStart",
                           "cmbEnd",      true};
// The Restore and Delete Archived windows use differently cased names for their boxes, and the
// entries keep each name as it stands.
const WindowDesign kRestore{
    "RestorePunch", "menPunchRestore", "Restore Punches", "Restore", "txtstart", "txtend", false};
const WindowDesign kDeleteArch{"DeletePunchArch",
                               "menPunchArchDelete",
                               "Delete Archived Punches",
                               "Delete",
                               "txtStart",
                               "txtEnd",
                               false};
const WindowDesign kWindows[] = {kArchive, kDelete, kRestore, kDeleteArch};

class PunchArchiveWindowsTest : public support::PunchArchiveFixture {
protected:
    // The punches fall on four days: 20 Nov 2001, 31 Dec 2001 (open), and 5 Mar 2002 twice and 7
    // Mar 2002. J1 is an open job, so its punch is kept by Archive.
    void SetUp() override {
        PunchArchiveFixture::SetUp();
        addJob("J1", false);
        addPunch("J1", at(2002, 3, 5, 8));  // a job still in INFO
        addPunch("J9", at(2002, 3, 5, 17));
        addPunch("J9", at(2001, 12, 31, 9), false);  // open
        addPunch("J9", at(2001, 11, 20, 9));
        addPunch("J9", at(2002, 3, 7, 23, 59, 59));
    }

    QWidget* open(const WindowDesign& design) { return host->open(design.name); }

    // Fills the dates as typed, without leaving the boxes, and presses the button.
    void press(QWidget& window, const WindowDesign& design, const QString& from,
               const QString& to) {
        support::setText(window, design.from, from);
        support::setText(window, design.to, to);
        support::click(window, "CmdArch");
        settle();
    }

    // Collects rows from PUNCHES and from every table whose name begins with PUNCH. Sorting them
    // lets a comparison ignore which table a punch sits in.
    QStringList everyPunch() {
        QStringList rows = rowsOf("PUNCHES");
        for (const QString& table : tables())
            if (table.startsWith("PUNCH") && table != "PUNCHES") rows += rowsOf(table);
        rows.sort();
        return rows;
    }
};

TEST_F(PunchArchiveWindowsTest, EachWindowOpensFromItsMenuItemAndCancelClosesIt) {
    for (const WindowDesign& design : kWindows) {
        SCOPED_TRACE(design.name);
        QWidget* window = open(design);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), design.caption);
        // While its window is open, the window's menu item is disabled. Cancel enables it again.
        EXPECT_FALSE(host->item(design.name)->isEnabled());
        EXPECT_EQ(support::textOf(*window, "CmdArch"), design.button);
        EXPECT_EQ(support::textOf(*window, "cmdCancel"), "Cancel");
        for (const char* box : {design.from, design.to}) {
            if (design.lists)
                EXPECT_TRUE(support::find<QComboBox>(*window, box)->isEditable());
            else
                EXPECT_TRUE(support::textOf(*window, box).isEmpty());
        }
        support::click(*window, "cmdCancel");
        settle();
        EXPECT_EQ(host->loaded(design.name), nullptr);
        EXPECT_TRUE(host->item(design.name)->isEnabled());
    }
    // Opening and cancelling never touches the progress bar.
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(PunchArchiveWindowsTest, TheDateListsHoldEachDayWithPunchesOnceInOrderWithNothingChosen) {
    for (const WindowDesign& design : {kArchive, kDelete}) {
        SCOPED_TRACE(design.name);
        QWidget* window = open(design);
        ASSERT_NE(window, nullptr);
        for (const char* name : {design.from, design.to}) {
            auto* list = support::find<QComboBox>(*window, name);
            QStringList days;
            for (int i = 0; i < list->count(); ++i) days << list->itemText(i);
            // The list holds one entry per day in date order, as MM/dd/yyyy. 5 March appears once
            // although it has two punches, and the open punch's day is included.
            EXPECT_EQ(days, QStringList({"11/20/2001", "12/31/2001", "03/05/2002", "03/07/2002"}));
            EXPECT_EQ(list->currentIndex(), -1);
            EXPECT_EQ(list->currentText(), "");
        }
        window->close();
        settle();
    }
}

TEST_F(PunchArchiveWindowsTest, WithoutPunchesTheListWindowsSaySoAndClose) {
    execute("DELETE FROM PUNCHES");
    for (const WindowDesign& design : {kArchive, kDelete}) {
        SCOPED_TRACE(design.name);
        // Both list windows refuse to stay open when PUNCHES is empty, and their menu items come
        // back.
        dialogs->expectMessage("No Punch records exist in the database.");
        open(design);
        settle();
        EXPECT_EQ(host->loaded(design.name), nullptr);
        EXPECT_TRUE(host->item(design.name)->isEnabled());
    }
}

TEST_F(PunchArchiveWindowsTest, LeavingADateBoxAcceptsOnlyADateAndRewritesIt) {
    struct Case {
        const char* typed;
        const char* message;  // none: accepted
        const char* shown;
    } cases[] = {
        {"3/5/2002", nullptr, "03/05/2002"},
        {"", nullptr, ""},
        {"3/5/2002 10:00 AM", "Please enter only the date!", "3/5/2002 10:00 AM"},
        {"13/45/2002", "Invalid Date!", "13/45/2002"},
        {"soon", "Invalid Date!", "soon"},
    };
    // The check runs on leaving the box, both for a combo box (Archive) and for a text box
    // (Restore).
    for (const WindowDesign& design : {kArchive, kRestore}) {
        QWidget* window = open(design);
        ASSERT_NE(window, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(design.name) + " " + c.typed);
            if (c.message) dialogs->expectMessage(c.message);
            support::setText(*window, design.to, c.typed);
            support::leave(*window, design.to);
            // An accepted date is rewritten with two-digit month and day. Refused text stays as
            // typed, and an empty box passes silently.
            EXPECT_EQ(support::textOf(*window, design.to), c.shown);
            // `done` confirms that the queued message, if any, was shown.
            EXPECT_TRUE(dialogs->done());
        }
        window->close();
        settle();
    }
}

TEST_F(PunchArchiveWindowsTest, APressRefusedBeforeItStartsChangesNothing) {
    struct Case {
        WindowDesign design;
        const char* from;
        const char* to;
        QString message;
    } cases[] = {
        {kArchive, "", "03/05/2002", "Please enter Start Date"},
        {kArchive, "03/05/2002", " ", "Please enter End Date"},
        {kArchive, "soon", "03/05/2002", kUnable},
        {kDelete, "", "03/05/2002", kUnable},
        {kRestore, "03/05/2002", "", kUnable},
        {kDeleteArch, "03/05/2002 10:00 AM", "03/06/2002", kUnable},
        {kArchive, "03/06/2002", "03/05/2002", supervisor::kReversedDateRange},
        {kDelete, "01/01/2003", "12/31/2002", supervisor::kReversedDateRange},
        {kRestore, "03/06/2002", "03/05/2002", supervisor::kReversedDateRange},
        {kDeleteArch, "03/06/2003", "03/05/2002", supervisor::kReversedDateRange},
    };
    const QStringList punches = everyPunch();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design.name) + " " + c.from + " " + c.to);
        QWidget* window = open(c.design);
        ASSERT_NE(window, nullptr);
        dialogs->expectMessage(c.message);
        press(*window, c.design, c.from, c.to);
        // A refused press leaves the window loaded and enabled, with both boxes still holding the
        // typed text.
        ASSERT_EQ(host->loaded(c.design.name), window);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(support::textOf(*window, c.design.from), c.from);
        EXPECT_EQ(support::textOf(*window, c.design.to), c.to);
        window->close();
        settle();
    }
    EXPECT_EQ(everyPunch(), punches);
    // The case-sensitive filter matches only PUNCHES, so no year table was created.
    EXPECT_EQ(tables().filter("PUNCH").size(), 1);
    EXPECT_TRUE(host->progressCalls.empty());
}

TEST_F(PunchArchiveWindowsTest, ThePressesArchiveRestoreAndDeleteAndCloseTheirWindows) {
    const QStringList jobInInfo = rowsOf("PUNCHES WHERE FJOB = 'J1'");
    const QStringList openPunches = rowsOf("PUNCHES WHERE FCLEARED = 0");
    const QStringList november = rowsOf("PUNCHES WHERE FTIME LIKE '2001-11%'");
    const QStringList march5 = rowsOf("PUNCHES WHERE FTIME LIKE '2002-03-05%' AND FJOB = 'J9'");
    const QStringList march7 = rowsOf("PUNCHES WHERE FTIME LIKE '2002-03-07%'");

    QWidget* window = open(kArchive);
    ASSERT_NE(window, nullptr);
    // Archive takes the cleared punches of J9 from 20 Nov 2001 to 7 Mar 2002. The J1 punch and the
    // open punch stay.
    support::choose(*window, "cmbStart", "11/20/2001");
    support::choose(*window, "cmbEnd", "03/07/2002");
    support::click(*window, "CmdArch");
    settle();
    EXPECT_EQ(host->loaded("ArchivePunch"), nullptr);
    EXPECT_TRUE(host->item("ArchivePunch")->isEnabled());
    EXPECT_EQ(host->progressCalls.front(), "show Archiving...");
    EXPECT_EQ(host->progressCalls.back(), "hide");
    EXPECT_EQ(rowsOf("PUNCH2001"), november);
    EXPECT_EQ(rowsOf("PUNCH2002"), QStringList(march5 + march7));
    EXPECT_EQ(rowsOf("PUNCHES"), QStringList(jobInInfo + openPunches));

    window = open(kRestore);
    ASSERT_NE(window, nullptr);
    // Typing the short form is accepted when pressed. Restore brings the 5 March punch of J9 back
    // out of PUNCH2002.
    press(*window, kRestore, "3/1/2002", "3/6/2002");
    EXPECT_EQ(host->loaded("RestorePunch"), nullptr);
    EXPECT_EQ(rowsOf("PUNCH2002"), march7);

    window = open(kDelete);
    ASSERT_NE(window, nullptr);
    // Delete takes every cleared punch of the day, whatever its job. Both 5 March punches go, and
    // only the open punch is left.
    press(*window, kDelete, "03/05/2002", "03/05/2002");  // no question
    EXPECT_EQ(host->loaded("DeletePunch"), nullptr);
    EXPECT_EQ(rowsOf("PUNCHES"), openPunches);

    window = open(kDeleteArch);
    ASSERT_NE(window, nullptr);
    // Emptying PUNCH2002 drops it, and PUNCH2001 is untouched.
    press(*window, kDeleteArch, "01/01/2002", "12/31/2002");  // no question
    EXPECT_EQ(host->loaded("DeletePunchArch"), nullptr);
    EXPECT_FALSE(tables().contains("PUNCH2002"));
    EXPECT_EQ(rowsOf("PUNCH2001"), november);
}

TEST_F(PunchArchiveWindowsTest, AHeldPunchFailsThePressAndTheWindowStaysWithItsDates) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // Holds the 7 March punch, which lies in the 2002 slice after the 2001 slice.
    const qint64 held =
        value("SELECT rowid FROM PUNCHES WHERE FTIME LIKE '2002-03-07%'").toDouble();
    ASSERT_EQ(peer.send(QString("edit PUNCHES %1").arg(held)), "ok");
    const QStringList punches = everyPunch();

    for (const WindowDesign& design : {kArchive, kDelete}) {
        SCOPED_TRACE(design.name);
        host->progressCalls.clear();
        QWidget* window = open(design);
        ASSERT_NE(window, nullptr);
        dialogs->expectMessage(kUnable);
        press(*window, design, "11/20/2001", "03/07/2002");
        ASSERT_EQ(host->loaded(design.name), window);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(support::textOf(*window, design.from), "11/20/2001");
        EXPECT_EQ(support::textOf(*window, design.to), "03/07/2002");
        EXPECT_EQ(everyPunch(), punches);
        // The 2001 slice ran before the held row, but its archive table is gone too, so the failed
        // press left no part of its work behind.
        EXPECT_FALSE(tables().contains("PUNCH2001"));
        EXPECT_FALSE(host->progressShown);
        EXPECT_EQ(host->progressCalls.back(), "hide");
        window->close();
        settle();
    }
    EXPECT_EQ(peer.send("cancel"), "ok");
}

// The office program's own menu items open the windows; the press shows the
// main window's toolbar and hides it again.
TEST_F(PunchArchiveWindowsTest, TheMainWindowsPunchesItemsOpenTheWindows) {
    // Resetting the host lets the main form's own menu actions open the windows as its children.
    host.reset();
    supervisor::SupervisorMainForm main(registry);
    main.show();
    for (const WindowDesign& design : kWindows) {
        SCOPED_TRACE(design.name);
        QAction* item = main.findChild<QAction*>(design.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QWidget* window = main.findChild<QWidget*>(design.name);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(item->isEnabled());
        if (QString(design.name) == "ArchivePunch") {
            // Archiving the single day 20 Nov 2001 moves one punch into PUNCH2001. After the
            // press, the main form's action toolbar is hidden.
            press(*window, design, "11/20/2001", "11/20/2001");
            EXPECT_EQ(main.findChild<QWidget*>(design.name), nullptr);
            EXPECT_FALSE(main.findChild<QToolBar*>("tblAction")->isVisible());
        } else {
            support::click(*window, "cmdCancel");
            settle();
        }
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_EQ(count("PUNCH2001"), 1);
}

}  // namespace
