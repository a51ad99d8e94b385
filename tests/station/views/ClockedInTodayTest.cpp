/*
 * Tests which employees count as clocked in on a day, through station::clockedInOn and the Today
 * view. An employee counts for a day if they have a cleared punch from that midnight up to but not
 * including the next one, or any uncleared punch whatever its day. Only employees with an EMPLOY
 * row count, and each name appears once in name order. The view opens from menProgToday and
 * re-queries on Refresh using the wall clock's current day. It closes with a message when a query
 * finds nobody.
 */
#include <QAction>
#include <QDate>
#include <QListWidget>
#include <QMdiSubWindow>

#include "ViewsFixture.h"
#include "station/views/Today.h"
#include "station/views/ViewQueries.h"

namespace viewstest {
namespace {

class ClockedInToday : public ViewsTest {};

TEST_F(ClockedInToday, ThePeriodRunsFromMidnightToBeforeTheNextMidnight) {
    // One punch per case: its time, whether it is cleared, and whether its employee should be
    // listed for the test day.
    struct Case {
        const char* time;
        bool cleared;
        bool listed;
    };
    const Case cases[] = {
        {"2026-01-05 00:00:00", true, true},   // at the start of the day
        {"2026-01-05 23:59:59", true, true},   // the last second
        {"2026-01-06 00:00:00", true, false},  // tomorrow 00:00 does not count
        {"2026-01-04 23:59:59", true, false},  // yesterday, cleared
        {"2026-01-02 10:00:00", false, true},  // still open from an earlier day
        {"2026-01-07 10:00:00", false, true},  // open, whatever the day
    };
    const QDate day(2026, 1, 5);
    for (const Case& c : cases) {
        // Each case starts from an empty PUNCHES table, so only that case's punch decides the
        // result.
        execute("DELETE FROM PUNCHES");
        // Cleared cases are stored as Clock Out and open ones as Clock In.
        addPunch("E1", "J100", c.cleared ? "Clock Out" : "Clock In", c.time, c.cleared);
        EXPECT_EQ(station::clockedInOn(day), c.listed ? QStringList{"Adams, Ann"} : QStringList{})
            << c.time;
    }
}

TEST_F(ClockedInToday, NamesAreListedOnceInNameOrder) {
    // E5 shares E1's name, so the name appears once even though both have open punches.
    execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES ('E5', 'Adams, Ann', -1)");
    addPunch("E4", "J100", "Clock In", "2026-01-05 07:00:00", true);
    addPunch("E4", "J100", "Clock Out", "2026-01-05 15:00:00", true);
    addPunch("E1", "J100", "Clock In", "2026-01-05 08:00:00", false);
    addPunch("E5", "J200", "Clock In", "2026-01-05 09:00:00", false);
    addPunch("E9", "J200", "Clock In", "2026-01-05 09:00:00", false);  // no such employee
    EXPECT_EQ(station::clockedInOn(QDate(2026, 1, 5)), QStringList({"Adams, Ann", "Dunn, Dora"}));
}

TEST_F(ClockedInToday, NobodyTodayShowsItsMessageAndCloses) {
    startMain();
    // isoOn takes a day offset from the current day. Tomorrow's midnight and yesterday's last
    // second both fall outside today.
    addPunch("E1", "J100", "Clock Out", isoOn(1, "00:00:00"), true);
    addPunch("E2", "J100", "Clock Out", isoOn(-1, "23:59:59"), true);
    QAction* item = menuItem("menProgToday");
    dialogs->expectMessage("There are no employees clocked in for today.");
    item->trigger();
    settle();
    EXPECT_EQ(child<station::Today>(), nullptr);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ClockedInToday, ListsTodayAndClosesWhenARefreshFindsNobody) {
    startMain();
    // A cleared punch at today's midnight counts, and so does an open punch from three days back.
    // A cleared punch at tomorrow's midnight does not.
    addPunch("E2", "J100", "Clock Out", isoOn(0, "00:00:00"), true);
    addOpenPunch("E4", "J200", 2, "Packaging", isoOn(-3, "10:00:00"));
    addPunch("E1", "J100", "Clock Out", isoOn(1, "00:00:00"), true);
    QAction* item = menuItem("menProgToday");
    item->trigger();
    station::Today* view = child<station::Today>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Employees Clocked in Today");
    EXPECT_FALSE(item->isEnabled());
    auto* list = support::find<QListWidget>(*view, "LstToday");
    EXPECT_EQ(texts(*list), QStringList({"Baker, Bob", "Dunn, Dora"}));

    // Refresh re-reads the table, so deleting E2's punch removes that name.
    execute("DELETE FROM PUNCHES WHERE FEMPLOYEE = 'E2'");
    ASSERT_TRUE(support::click(*view, "cmdRefresh"));
    EXPECT_EQ(texts(*list), QStringList({"Dunn, Dora"}));

    // The punch window is set to normal size so that the later check proves the view's closing
    // maximizes it again.
    auto* punchFrame = qobject_cast<QMdiSubWindow*>(punchin().parentWidget());
    ASSERT_NE(punchFrame, nullptr);
    punchFrame->showNormal();
    execute("DELETE FROM PUNCHES");
    // A refresh that finds nobody shows this message, closes the view and re-enables its menu
    // item.
    dialogs->expectMessage(
        "Since the last refresh the date has changed\r or the database has been altered and "
        "there are no employees clocked in for today.");
    ASSERT_TRUE(support::click(*view, "cmdRefresh"));
    settle();
    EXPECT_EQ(child<station::Today>(), nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(punchFrame->isMaximized());
}

// "Today" is the wall clock's day: a refresh after midnight lists the new day.
TEST_F(ClockedInToday, ARefreshAfterMidnightListsTheNewDay) {
    // The wall clock starts 30 seconds before midnight, so the first listing covers the earlier
    // day.
    clock->setWallTime(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 30)));
    startMain();
    addPunch("E2", "J100", "Clock Out", "2026-01-05 17:00:00", true);
    addPunch("E1", "J100", "Clock Out", "2026-01-06 00:00:10", true);
    menuItem("menProgToday")->trigger();
    station::Today* view = child<station::Today>();
    ASSERT_NE(view, nullptr);
    auto* list = support::find<QListWidget>(*view, "LstToday");
    EXPECT_EQ(texts(*list), QStringList({"Baker, Bob"}));

    // Advancing 60 000 ms moves past midnight, so the refresh lists only the punch from the new
    // day.
    clock->advance(60'000);
    ASSERT_TRUE(support::click(*view, "cmdRefresh"));
    EXPECT_EQ(texts(*list), QStringList({"Adams, Ann"}));
}

}  // namespace
}  // namespace viewstest
