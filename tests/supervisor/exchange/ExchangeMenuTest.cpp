#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "ExchangeFixture.h"
#include "supervisor/exchange/ImportJob.h"
#include "supervisor/main/SupervisorMainForm.h"

namespace {

// The windows of data exchange opened from the office main window's own
// menu items, once their folder registered them.
class ExchangeMenuTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        main = std::make_unique<supervisor::SupervisorMainForm>(registry);
        main->show();
    }
    void TearDown() override {
        main.reset();
        ExchangeTest::TearDown();
    }
    QAction* item(const QString& name) { return main->findChild<QAction*>(name); }

    std::unique_ptr<supervisor::SupervisorMainForm> main;
};

TEST_F(ExchangeMenuTest, TheMenuItemsOpenTheirWindows) {
    ASSERT_TRUE(item("menProgExp")->isEnabled());
    dialogs->expectModal("Export", [this](QWidget& w) {
        EXPECT_EQ(w.parentWidget(), main.get());
        support::click(w, "Command2");
    });
    item("menProgExp")->trigger();
    EXPECT_TRUE(item("menProgExp")->isEnabled());

    QAction* import = item("menJobOptImport");
    ASSERT_TRUE(import->isEnabled());
    import->trigger();
    ASSERT_EQ(main->workspace()->subWindowList().size(), 1);
    auto* window =
        qobject_cast<supervisor::ImportJob*>(main->workspace()->subWindowList().first()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Filter, "Tarnwick|*.mdb|");
    EXPECT_EQ(window->fileType, "Access");
    EXPECT_FALSE(import->isEnabled());
    support::click(*window, "cmdCancel");
    settle();
    EXPECT_TRUE(main->workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(import->isEnabled());
}

}  // namespace
