/*
 * Tests the main form's progress toolbar: a caption and a bar in the tblAction toolbar that, while
 * shown, takes the status bar's place. ProgressShow sets the caption and moves the bar to 200
 * twips past the caption's end. progressSet sets the range and puts the value at its minimum.
 * progressUpdate steps the value by one, or sets it to a given value clamped into the range, and
 * ProgressHide hides the toolbar and returns the bar to its minimum.
 */
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "platform/ui/Twips.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/main/WindowRegistry.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/UiTest.h"

namespace {

class ProgressToolbarTest : public support::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Built on an empty registry and shown, so the geometry checks below measure laid-out
        // widgets.
        main = std::make_unique<supervisor::SupervisorMainForm>(registry);
        main->show();
    }
    void TearDown() override {
        main.reset();
        CoreTest::TearDown();
    }

    QToolBar* toolbar() { return main->findChild<QToolBar*>("tblAction"); }
    QLabel* label() { return support::find<QLabel>(*main, "lblAction"); }
    QProgressBar* bar() { return support::find<QProgressBar>(*main, "Progress"); }
    // shown and hidden each require the toolbar and the status bar to be in opposite states, so a
    // state with both visible passes neither.
    bool shown() { return !toolbar()->isHidden() && main->statusBar()->isHidden(); }
    bool hidden() { return toolbar()->isHidden() && !main->statusBar()->isHidden(); }
    // The bar stands 200 twips right of the caption's end.
    void expectBarBesideCaption() {
        EXPECT_EQ(bar()->x(), label()->x() + label()->width() + ui::twipsToPixels(200));
    }

    supervisor::WindowRegistry registry;
    std::unique_ptr<supervisor::SupervisorMainForm> main;
};

}  // namespace

TEST_F(ProgressToolbarTest, TheBarFollowsItsCaptionAndReplacesTheStatusBar) {
    // Before the first show, the caption holds its design text at 60 twips and the bar has its
    // design size of 2000 by 300 twips.
    EXPECT_TRUE(hidden());
    EXPECT_EQ(label()->text(), "Generating Report:");
    EXPECT_EQ(label()->x(), ui::twipsToPixels(60));
    EXPECT_EQ(bar()->size(), ui::designSize(2000, 300));

    main->ProgressShow("Generating Report:");
    EXPECT_TRUE(shown());
    expectBarBesideCaption();
    // The bar's position beside the design caption. A longer caption pushes the bar right of it,
    // and a shorter one pulls the bar left.
    const int designLeft = bar()->x();

    main->ProgressShow("Exporting the job, inventory and material tables");
    EXPECT_EQ(label()->text(), "Exporting the job, inventory and material tables");
    expectBarBesideCaption();
    EXPECT_GT(bar()->x(), designLeft);
    // The whole bar is in sight.
    EXPECT_GE(bar()->parentWidget()->width(), bar()->x() + bar()->width());

    main->ProgressShow("Wait");
    expectBarBesideCaption();
    EXPECT_LT(bar()->x(), designLeft);

    main->ProgressHide();
    EXPECT_TRUE(hidden());
    main->ProgressHide();  // harmless when hidden
    EXPECT_TRUE(hidden());
}

TEST_F(ProgressToolbarTest, RangeAndValue) {
    main->ProgressShow("Please Wait");
    main->progressSet(0, 5);
    for (int i = 0; i < 5; ++i) main->progressUpdate();
    EXPECT_EQ(bar()->maximum(), 5);
    EXPECT_EQ(bar()->value(), 5);  // full

    main->progressSet(0, 10);
    EXPECT_EQ(bar()->value(), 0);
    // A value argument sets the bar rather than adding to it: 7 and then 3 leave 3, and the next
    // step gives 4.
    main->progressUpdate(7);
    main->progressUpdate(3);
    EXPECT_EQ(bar()->value(), 3);
    main->progressUpdate();
    EXPECT_EQ(bar()->value(), 4);

    // Hidden after a full bar, shown again: empty until the next range.
    main->progressUpdate(10);
    main->ProgressHide();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(bar()->value(), 0);
    main->ProgressShow("Please Wait");
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(bar()->maximum(), 10);

    // A minimum above 0 is where the bar starts and where Hide leaves it.
    main->progressSet(20, 30);
    EXPECT_EQ(bar()->minimum(), 20);
    EXPECT_EQ(bar()->value(), 20);
    main->progressUpdate(25);
    main->ProgressHide();
    EXPECT_EQ(bar()->value(), 20);
}

TEST_F(ProgressToolbarTest, ValuesOutsideTheRangeStopNothing) {
    main->ProgressShow("Please Wait");
    main->progressSet(0, 10);
    // 50 is clamped to the maximum of 10 and -5 to the minimum of 0. Neither stops later updates.
    main->progressUpdate(50);
    EXPECT_EQ(bar()->value(), 10);
    main->progressUpdate();  // past the end: stays full
    EXPECT_EQ(bar()->value(), 10);
    main->progressUpdate(-5);
    EXPECT_EQ(bar()->value(), 0);
    main->progressUpdate(9);
    EXPECT_EQ(bar()->value(), 9);

    // An empty range shows an empty bar, also when updated.
    for (auto [min, max] : {std::pair{4, 4}, std::pair{0, 0}, std::pair{5, 2}}) {
        main->progressSet(min, max);
        main->progressUpdate();
        main->progressUpdate(3);
        EXPECT_EQ(bar()->value(), bar()->minimum()) << min << " " << max;
        EXPECT_LT(bar()->minimum(), bar()->maximum()) << "not the busy bar";
    }
    main->ProgressHide();
    EXPECT_TRUE(hidden());
}
