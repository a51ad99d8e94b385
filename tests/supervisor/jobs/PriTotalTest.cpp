/*
 * Tests the job priority totals window against five seeded splits, driving it through the
 * fixture's host, list choices and clicks, and reading back its text boxes. A split's hours are
 * its items remaining times minutes per item over 60, and its income is its items remaining times
 * price. The group boxes total the chosen priority and group, and the other two boxes total the
 * whole priority. Several tests change INFO after opening to check refresh, activation and
 * closing, and the menu item's enabled state.
 */
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/ui/ChildWindows.h"
#include "platform/ui/Twips.h"
#include "supervisor/jobs/JobWindows.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// A split with items remaining: priority, pay group, items remaining,
// minutes per item, price; a null text leaves the field empty.
support::SeedRow split(const char* job, const char* priority, const char* group,
                       const char* remaining, const char* minutes, const char* price,
                       bool closed = false) {
    // The five field texts are spliced into the SQL as written, so "NULL" stores a null; only the
    // job number and the closed flag are bound, in that order.
    return {QString("INSERT INTO INFO (FNUMBER, FDUP, FPRI, FGROUP, FREM, FMINPER, FMONEY, "
                    "FFINISH) VALUES (?, 'a', %1, %2, %3, %4, %5, ?)")
                .arg(priority, group, remaining, minutes, price),
            {db::Value(job), db::Value::fromBool(closed)}};
}

class PriTotalTest : public support::OfficeTest {
protected:
    // Worked figures: P3 is 4×15/60 = 1.00 hour and $40; P1 is 5.00 hours and $125; P1C is 6.00
    // hours and $12; P7 is 1000×90/60 = 1,500 hours and $1,234,500.
    std::vector<support::SeedRow> seed() const override {
        return {
            split("P3", "3", "1", "4", "15", "10"),
            split("P1", "1", "2", "10", "30", "12.5"),
            split("P1C", "1", "NULL", "6", "60", "2", true),  // closed, items remaining
            split("P0", "1", "2", "0", "600", "1000"),        // nothing remaining
            split("P7", "7", "4", "1000", "90", "1234.5"),
        };
    }
    void registerWindows(supervisor::WindowRegistry& windows) override {
        supervisor::registerJobWindows(windows);
    }

    QString windowUnderTest() const override { return "PriTotal"; }
    // Item texts of the named list in row order, so comparisons check ordering as well as content.
    static QStringList entries(QWidget& w, const char* list) {
        QStringList texts;
        auto* box = support::find<QListWidget>(w, list);
        for (int i = 0; i < box->count(); ++i) texts << box->item(i)->text();
        return texts;
    }
    // The first two figures belong to the chosen group, the last two to the chosen priority.
    static void expectFigures(QWidget& w, const char* groupHours, const char* groupIncome,
                              const char* hours, const char* income) {
        EXPECT_EQ(support::textOf(w, "txtGroupHours"), groupHours);
        EXPECT_EQ(support::textOf(w, "txtGroupIncome"), groupIncome);
        EXPECT_EQ(support::textOf(w, "txtHours"), hours);
        EXPECT_EQ(support::textOf(w, "txtIncome"), income);
    }
};

}  // namespace

TEST_F(PriTotalTest, PrioritiesAscendAndTheFirstIsChosenWithItsFirstGroup) {
    QWidget& w = open();
    EXPECT_EQ(w.windowTitle(), "Job Priority Totals");
    QWidget* frame = ui::outerFrame(&w);
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());  // a fixed border
    EXPECT_GE(frame->width(), ui::twipsToPixels(6350));
    // The menu item stays disabled while the window is open and is enabled again once it has
    // closed.
    EXPECT_FALSE(host->item("PriTotal")->isEnabled());

    EXPECT_EQ(entries(w, "lstPri"), QStringList({"1", "3", "7"}));
    EXPECT_EQ(support::find<QListWidget>(w, "lstPri")->currentRow(), 0);
    // Priority 1: the rows without a pay group first, closed or not; the
    // split with nothing remaining is in no total.
    EXPECT_EQ(entries(w, "lstGroup"), QStringList({"", "2"}));
    // The null group is P1C alone, at 6.00 hours and $12.00; priority 1 adds P1, giving 5 + 6 =
    // 11.00 hours and 125 + 12 = $137.00.
    expectFigures(w, "6.00", "$12.00", "11.00", "$137.00");
    support::choose(w, "lstGroup", "2");
    expectFigures(w, "5.00", "$125.00", "11.00", "$137.00");

    support::choose(w, "lstPri", "7");
    EXPECT_EQ(entries(w, "lstGroup"), QStringList({"4"}));
    expectFigures(w, "1,500.00", "$1,234,500.00", "1,500.00", "$1,234,500.00");

    support::click(w, "cmdClose");
    settle();
    EXPECT_TRUE(host->item("PriTotal")->isEnabled());
}

TEST_F(PriTotalTest, SplitsWithoutAPriorityAreAnEmptyEntryListedFirst) {
    // Both priority-1 rows move to an empty entry, so the figures match the first test's.
    execute("UPDATE INFO SET FPRI = NULL WHERE FNUMBER IN ('P1', 'P1C')");
    QWidget& w = open();
    EXPECT_EQ(entries(w, "lstPri"), QStringList({"", "3", "7"}));
    EXPECT_EQ(entries(w, "lstGroup"), QStringList({"", "2"}));
    expectFigures(w, "6.00", "$12.00", "11.00", "$137.00");
}

TEST_F(PriTotalTest, ChoicesWhoseRowsWentShowZeros) {
    QWidget& w = open();
    // The rows go after the lists were filled, so choosing group 2 brings the message and zeros
    // instead of a shorter list.
    execute("DELETE FROM INFO WHERE FGROUP = 2");
    dialogs->expectMessage("No jobs currently exist for this group / priority");
    support::choose(w, "lstGroup", "2");
    EXPECT_EQ(support::textOf(w, "txtGroupHours"), "0.00");
    EXPECT_EQ(support::textOf(w, "txtGroupIncome"), "$0.00");

    // Nothing remains under priority 3, so choosing it empties the group list and group boxes
    // while the priority totals read zero.
    execute("UPDATE INFO SET FREM = 0 WHERE FPRI = 3");
    support::choose(w, "lstPri", "3");
    expectFigures(w, "", "", "0.00", "$0.00");
    EXPECT_TRUE(entries(w, "lstGroup").isEmpty());
}

TEST_F(PriTotalTest, WithNothingRemainingItClosesWhenActivated) {
    execute("UPDATE INFO SET FREM = 0");
    // The message is expected before opening because open itself finds no rows and returns no
    // window.
    dialogs->expectMessage("All Job Information records have been deleted!");
    EXPECT_EQ(host->open("PriTotal"), nullptr);
    settle();
    EXPECT_TRUE(host->workspace()->subWindowList().isEmpty());
    EXPECT_TRUE(host->item("PriTotal")->isEnabled());
}

TEST_F(PriTotalTest, ARefreshThatFindsNothingClosesAtTheNextActivation) {
    QPointer<QWidget> w = &open();
    execute("UPDATE INFO SET FREM = 3 WHERE FNUMBER = 'P3'");
    support::click(*w, "CmdRefresh");
    support::choose(*w, "lstPri", "3");
    expectFigures(*w, "0.75", "$30.00", "0.75", "$30.00");

    execute("UPDATE INFO SET FREM = 0");
    support::click(*w, "CmdRefresh");
    // Until then it shows what it showed.
    EXPECT_EQ(entries(*w, "lstPri"), QStringList({"1", "3", "7"}));
    EXPECT_EQ(support::textOf(*w, "txtHours"), "0.75");

    // Activating another subwindow and then this one again raises the message and closes it; the
    // QPointer turns null once the widget is deleted.
    QMdiSubWindow* other = host->workspace()->addSubWindow(new QWidget);
    other->show();
    host->workspace()->setActiveSubWindow(other);
    dialogs->expectMessage("All Job Information records have been deleted!");
    host->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ui::outerFrame(w)));
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(host->item("PriTotal")->isEnabled());
}

// Income beyond an amount's range is said once a choice, in the one words of
// a figure too large, and its boxes stay empty: no exponent, no digits
// beyond the currency's.
TEST_F(PriTotalTest, IncomeTooLargeForAnAmountIsSaidOnceAChoice) {
    // P9 gives 1,000,000 hours but 1,000,000 × 900,000,000,000,000 in income, too large to show;
    // P9B gives 1.00 hour and $8.00, so priority 9 totals 1,000,001.00 hours.
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP, FPRI, FGROUP, FREM, FMINPER, FMONEY) VALUES "
        "('P9', 'a', 9, 5, 1000000, 60, 900000000000000), "
        "('P9B', 'a', 9, 6, 2, 30, 4)");
    const QString tooLarge =
        "The expected income cannot be shown.\r"
        "A figure computed from the stored values is too large.";
    QWidget& w = open();
    // The message is expected at choosing priority 9, not at opening.
    dialogs->expectMessage(tooLarge);
    support::choose(w, "lstPri", "9");
    EXPECT_TRUE(dialogs->done());
    EXPECT_EQ(entries(w, "lstGroup"), QStringList({"5", "6"}));
    expectFigures(w, "1,000,000.00", "", "1,000,001.00", "");

    support::choose(w, "lstGroup", "6");
    expectFigures(w, "1.00", "$8.00", "1,000,001.00", "");
    // Returning to group 5 says it once more, while choosing group 6 said nothing.
    dialogs->expectMessage(tooLarge);
    support::choose(w, "lstGroup", "5");
    EXPECT_TRUE(dialogs->done());
    expectFigures(w, "1,000,000.00", "", "1,000,001.00", "");

    // The other priorities are shown as ever.
    support::choose(w, "lstPri", "7");
    expectFigures(w, "1,500.00", "$1,234,500.00", "1,500.00", "$1,234,500.00");
}
