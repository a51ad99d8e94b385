/*
 * Drives the data exchange windows through the main form's own menu actions. The tests check that
 * each window opens as expected, that its item is disabled while it is busy and enabled again
 * afterwards, and what happens when the program is closed in the middle of an export. The main
 * form is built and shown after the base setup, because it takes the registry that setup filled,
 * and it is destroyed before the base teardown. Modal windows are driven by callbacks queued on
 * the dialog stub before the trigger, and they run while the window is shown.
 */
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include "ExchangeFixture.h"
#include "platform/ui/FolderList.h"
#include "supervisor/exchange/ImportJob.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "tests/support/FileContents.h"

namespace {

// The windows of data exchange opened from the office main window's own
// menu items, once their folder registered them.
class ExchangeMenuTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        // The registry was filled by registerWindows during ExchangeTest::SetUp, so the form can
        // find the exchange windows.
        main = std::make_unique<supervisor::SupervisorMainForm>(registry);
        main->show();
    }
    void TearDown() override {
        // Releases the form before the base fixture tears down, in the reverse order of SetUp.
        main.reset();
        ExchangeTest::TearDown();
    }
    QAction* item(const QString& name) { return main->findChild<QAction*>(name); }
    std::vector<support::SeedRow> seed() const override {
        // Two MATIND rows give the material spreadsheet export something to write.
        return {{"INSERT INTO MATIND (FMATERIAL, FPRICE) VALUES ('Oak', 1), ('Felt', 2)", {}}};
    }

    std::unique_ptr<supervisor::SupervisorMainForm> main;
};

TEST_F(ExchangeMenuTest, TheMenuItemsOpenTheirWindows) {
    ASSERT_TRUE(item("menProgExp")->isEnabled());
    // Queued before the trigger because the modal dialog runs inside trigger(); Command2 is the
    // window's Cancel button.
    dialogs->expectModal("Export", [this](QWidget& w) {
        EXPECT_EQ(w.parentWidget(), main.get());
        support::click(w, "Command2");
    });
    item("menProgExp")->trigger();
    EXPECT_TRUE(item("menProgExp")->isEnabled());

    QAction* import = item("menJobOptImport");
    ASSERT_TRUE(import->isEnabled());
    import->trigger();
    // Import is not modal: trigger() returns with the window left open as the only MDI sub-window.
    ASSERT_EQ(main->workspace()->subWindowList().size(), 1);
    auto* window =
        qobject_cast<supervisor::ImportJob*>(main->workspace()->subWindowList().first()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Filter, "Tarnwick|*.mdb|");
    EXPECT_EQ(window->fileType, "Access");
    // The item stays disabled while its window is open; Cancel followed by settle() closes the
    // window and enables the item again.
    EXPECT_FALSE(import->isEnabled());
    support::click(*window, "cmdCancel");
    settle();
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(import->isEnabled());
}

TEST_F(ExchangeMenuTest, ExcelPortRestsItsItemWhileItExportsAndCountsAsOpenWhenHidden) {
    ASSERT_TRUE(item("menProgExcel")->isEnabled());
    std::optional<bool> enabledDuring;
    dialogs->expectModal("ExcelPort", [&](QWidget& w) {
        support::click(w, "chkMat");
        support::find<ui::FolderList>(w, "Dir1")->setPath(folder.path());
        // The zero-delay timer fires from the event loop that runs while the export is busy, so it
        // samples the item's state in the middle of the export.
        QTimer::singleShot(0, [&] { enabledDuring = item("menProgExcel")->isEnabled(); });
        support::click(w, "CmdExport");
    });
    item("menProgExcel")->trigger();
    // If the timer never fired, enabledDuring stays empty and this check fails too.
    EXPECT_EQ(enabledDuring, false);
    EXPECT_TRUE(item("menProgExcel")->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(folder.file("MatInfo.xls")));

    // Hidden, it is still an open window for the configuration.
    dialogs->expectMessage(
        "The configuration can only be changed when all other forms are closed.");
    // The configuration is refused because the hidden ExcelPort still counts as an open form.
    item("menProgConfig")->trigger();
    dialogs->expectModal("ExcelPort", [](QWidget& w) {
        // The same hidden instance is shown again, so chkMat keeps the tick it got earlier.
        EXPECT_TRUE(support::find<QCheckBox>(w, "chkMat")->isChecked());
        support::click(w, "CmdClose");
    });
    item("menProgExcel")->trigger();
    settle();
    // After CmdClose and settle() no ExcelPort child is left under the main form.
    EXPECT_EQ(main->findChild<QWidget*>("ExcelPort"), nullptr);
}

TEST_F(ExchangeMenuTest, ClosingTheProgramDuringASpreadsheetExportWritesNoFile) {
    int ended = 0;
    main->programEnd = [&] { ++ended; };
    dialogs->expectModal("ExcelPort", [&](QWidget& w) {
        support::click(w, "chkMat");
        support::find<ui::FolderList>(w, "Dir1")->setPath(folder.path());
        // Closing the main form during the export must end the program exactly once, write no
        // spreadsheet file and leave tblAction hidden.
        QTimer::singleShot(0, [&] { main->close(); });
        support::click(w, "CmdExport");
    });
    item("menProgExcel")->trigger();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(support::folderEntries(folder.path()).isEmpty());
    EXPECT_TRUE(main->findChild<QWidget*>("tblAction")->isHidden());
}

}  // namespace
