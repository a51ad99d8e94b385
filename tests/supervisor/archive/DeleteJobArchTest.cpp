/*
 * Checks the window that deletes archived jobs from INFO2026: its caution question, which rows go,
 * the drop of an emptied table, and a row held by another process. SetUp archives twice, with J100
 * entered again between runs, so J100 has two archive times and a delete must keep to the time
 * chosen. Each test opens the window on the lower-case chooser name and answers its messages
 * through the dialogs queue.
 */
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "tests/support/PeerProcess.h"

namespace {

using supervisor::ActionKind;

// Expected texts as the window shows them, with \r as the line break.
const QString kCaution =
    "Caution: DELETED RECORDS CANNOT BE RECOVERED\rAre you sure you wish to continue?";
const QString kUnable =
    "Unable to delete records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to delete at one time.\r"
    "Please try again later or select fewer records.";
// kRunTime as the list shows it, in 12-hour form; the second run is an hour later, at 15:30:15.
const QString kFirstTime = "03/05/2026 02:30:15 PM";

// J100 and J300 archived at kRunTime; J100, entered again, and J200
// archived an hour later.
class DeleteJobArchTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The second run needs a J100 in INFO, so one is entered again after the first run has
        // moved it.
        archive({"J100", "J300"});
        execute("INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J100', 'a')");
        archive({"J100", "J200"}, kRunTime.addSecs(3600));
    }
    QWidget* openOn() {
        return host->open("DeleteJobArch", ActionKind::ChildWindow, {{"table", "info2026"}});
    }
};

// Answering No must leave every archived row and the window as they were.
TEST_F(DeleteJobArchTest, TheCautionQuestionDefaultsToNo) {
    const QStringList archived = allRows("INFO2026");
    QPointer<QWidget> window = openOn();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), "Delete Archived Job(s)");
    chooseArchived(*window, "J300");
    dialogs->expectMessage(kCaution, ui::Answer::No);
    support::click(*window, "CmdArch");
    const ui::ShownDialog& asked = dialogs->shown().back();
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.icon, ui::Icon::Stop);
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    EXPECT_EQ(allRows("INFO2026"), archived);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(DeleteJobArchTest, OnlyTheRowsOfTheChosenJobAndTimeGo) {
    const QStringList info = allRows("INFO");
    QPointer<QWidget> window = openOn();
    // Only J100's first archive time is chosen, so its second must stay.
    chooseArchived(*window, "J100", kFirstTime);
    chooseArchived(*window, "J300");
    dialogs->expectMessage(kCaution, ui::Answer::Yes);
    support::click(*window, "CmdArch");
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(archivedTimes("INFO2026", "J100"), QStringList({"2026-03-05 15:30:15"}));
    EXPECT_EQ(count("INFO2026 WHERE FNUMBER = 'J300'"), 0);
    // Two rows are left: J100 of the second time and J200.
    EXPECT_EQ(count("INFO2026"), 2);
    // Deleting archived rows leaves live jobs untouched.
    EXPECT_EQ(allRows("INFO"), info);
    EXPECT_EQ(lines(*window).size(), 2);
}

TEST_F(DeleteJobArchTest, DeletingTheLastLinesDropsTheTableAndCloses) {
    QPointer<QWidget> window = openOn();
    archList(*window)->selectAll();
    // The second message follows once the last lines are gone; the table is then dropped and the
    // window closed.
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage("No records exist in archive");
    support::click(*window, "CmdArch");
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(database->database.tableNames().contains("INFO2026", Qt::CaseInsensitive));
    // The menu item is enabled again once the window has closed.
    EXPECT_TRUE(host->item("DeleteJobArch")->isEnabled());
}

TEST_F(DeleteJobArchTest, AnArchivedRowHeldByAnotherProgramDeletesNothing) {
    const QStringList archived = allRows("INFO2026");
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    // The peer holds one of J100's rows, so deleting all lines must fail as a whole.
    ASSERT_EQ(peer.send(QString("edit INFO2026 %1").arg(rowid("INFO2026", "J100", "c"))), "ok");
    QPointer<QWidget> window = openOn();
    const QStringList shown = lines(*window);
    archList(*window)->selectAll();
    dialogs->expectMessage(kCaution, ui::Answer::Yes).expectMessage(kUnable);
    support::click(*window, "CmdArch");
    // Nothing is deleted, not even the rows the peer does not hold.
    EXPECT_EQ(allRows("INFO2026"), archived);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(lines(*window), shown);
    // The selection is kept, so the same delete can be tried again.
    EXPECT_EQ(archList(*window)->selectedItems().size(), shown.size());
}

}  // namespace
