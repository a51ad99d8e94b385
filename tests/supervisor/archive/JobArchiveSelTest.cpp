/*
 * Tests the archive-year chooser "JobArchiveSel": with no job archive it shows a message, opens
 * nothing and sets the host's cancel flag; otherwise it lists each archive year in ascending order
 * and preselects the first, while tables that only resemble archive names are never listed or
 * dropped. OK and Cancel leave their answer in the host's `table` and `cancelAction`. The last
 * test drives the real main window's menu items, where restore and delete go through the chooser
 * and the archive item opens its window directly. The fixture helpers seed tables before
 * `host->open`, and `offered` registers the modal handler that reads and then closes the dialog.
 */
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "platform/db/TypeNames.h"
#include "supervisor/archive/ArchiveTable.h"
#include "supervisor/archive/ArchiveTables.h"
#include "supervisor/main/SupervisorMainForm.h"

namespace {

using supervisor::ActionKind;

// Tables that merely look like archives: never listed, never in SQL, never dropped.
const QStringList kLookalikes = {"MYINFO2001", "INFOS",       "INFO2001x",
                                 "INFO 2003",  "info's 2004", "INFO2005\"; DROP TABLE INFO; --",
                                 "PUNCH2001",  "INFO_2006"};

class JobArchiveSelTest : public ArchiveTest {
protected:
    // Builds the year's archive table through the program's own call, then adds one job row whose
    // `archived` time lies inside that year; for 2001 this gives INFO2001 holding the job archived
    // at 2001-06-01 10:00:00.
    void makeArchive(int year, const QString& job) {
        supervisor::createArchiveTable(
            database->database, supervisor::ArchiveTable(supervisor::ArchiveKind::Job, year));
        execute(
            QString("INSERT INTO INFO%1 (FNUMBER, FDUP, archived) VALUES (?, 'a', ?)").arg(year),
            {db::Value(job), db::Value(QString("%1-06-01 10:00:00").arg(year))});
    }
    // Quoting lets names with spaces, quotes and an embedded statement be created literally, so
    // the chooser's name matching is exercised on them.
    void makeLookalikes() {
        for (const QString& name : kLookalikes)
            execute(
                QString("CREATE TABLE %1 (FNUMBER VARCHAR(10))").arg(db::quoteIdentifier(name)));
    }
    // Checked after each test, so a chooser that dropped or altered any lookalike table would fail
    // here.
    void expectLookalikesKept() {
        const QStringList names = database->database.tableNames();
        for (const QString& name : kLookalikes)
            EXPECT_TRUE(names.contains(name)) << name.toStdString();
    }
    // The years the chooser offers, and the one it selects.
    QStringList offered(QString* selected = nullptr) {
        QStringList years;
        // The handler must be registered before `host->open`, because the dialog is modal and this
        // handler is what closes it; Command2 closes it without opening a window.
        dialogs->expectModal("JobArchiveSel", [&](QWidget& w) {
            auto* list = support::find<QListWidget>(w, "lstTables");
            for (int i = 0; i < list->count(); ++i) years << list->item(i)->text();
            // `selected` is left untouched when the list has no current item.
            if (selected && list->currentItem()) *selected = list->currentItem()->text();
            support::click(w, "Command2");
        });
        host->open("JobArchiveSel", ActionKind::ModalDialog);
        return years;
    }
};

TEST_F(JobArchiveSelTest, WithoutAnArchiveItSaysSoAndOpensNothing) {
    makeLookalikes();
    // Starts false so that only the chooser can turn it true.
    host->cancelAction = false;
    dialogs->expectMessage("No archives exist in the database");
    EXPECT_EQ(host->open("JobArchiveSel", ActionKind::ModalDialog), nullptr);
    EXPECT_TRUE(host->cancelAction);
    expectLookalikesKept();
}

TEST_F(JobArchiveSelTest, OffersEachArchiveYearInAscendingOrder) {
    // Years are created out of order and mixed with lookalikes, so the ascending list must come
    // from the chooser's own sorting rather than from creation order.
    makeArchive(2002, "J1");
    makeLookalikes();
    makeArchive(2001, "J2");
    makeArchive(1998, "J3");
    QString selected;
    EXPECT_EQ(offered(&selected), QStringList({"1998", "2001", "2002"}));
    EXPECT_EQ(selected, "1998");
    expectLookalikesKept();
}

TEST_F(JobArchiveSelTest, OkAndCancelLeaveTheirAnswerInTheMainWindow) {
    makeArchive(2001, "J1");
    makeArchive(2002, "J2");
    struct Case {
        const char* button;
        const char* year;  // chosen before the button
        bool cancelled;
        QString table;
    };
    for (const Case& c :
         {Case{"Command1", "2002", false, "info2002"}, Case{"Command2", "2001", true, "before"},
          Case{"Command1", "2001", false, "info2001"}}) {
        host->table = "before";
        // Each case presets `cancelAction` and `table` to values other than the expected ones, so
        // a button that leaves them untouched fails. For example, Command1 after choosing 2002
        // must yield `cancelAction` false and `table` "info2002", while Command2 leaves `table` at
        // "before".
        host->cancelAction = !c.cancelled;
        dialogs->expectModal("JobArchiveSel", [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), "Select Archive Year");
            support::choose(w, "lstTables", c.year);
            support::click(w, c.button);
        });
        host->open("JobArchiveSel", ActionKind::ModalDialog);
        EXPECT_EQ(host->cancelAction, c.cancelled) << c.button;
        EXPECT_EQ(host->table, c.table) << c.button;
    }
}

// From the main window's own menu items: the chooser, then the window on the
// chosen year.
TEST_F(JobArchiveSelTest, TheMenuItemsOpenTheChooserAndThenTheirWindow) {
    makeArchive(2001, "J1");
    supervisor::SupervisorMainForm main(registry);
    main.show();
    auto item = [&](const char* name) { return main.findChild<QAction*>(name); };
    // Returns the widget of the first MDI subwindow, or null when the workspace holds none.
    auto shownWindow = [&]() -> QWidget* {
        const auto windows = main.workspace()->subWindowList();
        return windows.isEmpty() ? nullptr : windows.first()->widget();
    };
    ASSERT_TRUE(item("menJobADRArch")->isEnabled());
    ASSERT_TRUE(item("menJobADRRestore")->isEnabled());
    ASSERT_TRUE(item("menJobADRdeleteArch")->isEnabled());

    // The archive item opens ArchiveJob without the chooser and is disabled while that window is
    // open; `cmdCancel` followed by `settle` closes the window and must re-enable it.
    item("menJobADRArch")->trigger();
    ASSERT_NE(shownWindow(), nullptr);
    EXPECT_EQ(shownWindow()->objectName(), "ArchiveJob");
    EXPECT_FALSE(item("menJobADRArch")->isEnabled());
    support::click(*shownWindow(), "cmdCancel");
    settle();
    EXPECT_TRUE(item("menJobADRArch")->isEnabled());

    for (const char* menu : {"menJobADRRestore", "menJobADRdeleteArch"}) {
        // Cancel in the chooser must open no window, and OK must open the menu's window on the
        // chosen year.
        dialogs->expectModal("JobArchiveSel", [](QWidget& w) { support::click(w, "Command2"); });
        item(menu)->trigger();
        EXPECT_EQ(shownWindow(), nullptr);
        dialogs->expectModal("JobArchiveSel", [](QWidget& w) { support::click(w, "Command1"); });
        item(menu)->trigger();
        ASSERT_NE(shownWindow(), nullptr);
        EXPECT_EQ(shownWindow()->objectName(),
                  QString(menu) == "menJobADRRestore" ? "RestoreJob" : "DeleteJobArch");
        // The 2001 archive holds a single job, so the window is expected to show exactly one line.
        EXPECT_EQ(lines(*shownWindow()).size(), 1);
        EXPECT_FALSE(item(menu)->isEnabled());
        support::click(*shownWindow(), "cmdCancel");
        settle();
        EXPECT_TRUE(item(menu)->isEnabled());
    }
}

}  // namespace
