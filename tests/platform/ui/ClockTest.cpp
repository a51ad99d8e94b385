/*
 * Tests the ui clock helpers. While a support::TestClock lives, ui::clock() returns it, and each
 * idle turn of a wait advances it by the set step, so waits end at exact times with no real delay.
 * The last two tests check the computer's clocks around it.
 */
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/Clock.h"
#include "tests/support/TestClock.h"

TEST(Clock, WaitRunsWindowEventsUntilTheDeadline) {
    support::TestClock clock;
    ASSERT_EQ(&ui::clock(), &clock);
    // With a 1000 ms step, waiting 5000 ms takes five idle turns.
    clock.setStep(1000);
    int ran = 0;
    QTimer::singleShot(0, [&]() { ++ran; });
    const qint64 start = clock.nowMs();
    ui::waitFor(5000);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(clock.nowMs(), start + 5000);
    EXPECT_EQ(clock.idleCount(), 5);

    // A wait whose deadline has passed still lets pending events run once.
    QTimer::singleShot(0, [&]() { ++ran; });
    // The deadline has already passed: pending events run, but no idle turn is taken.
    ui::waitUntil(start);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(clock.idleCount(), 5);
}

TEST(Clock, IdleHookSeesEachTurnOfTheWait) {
    support::TestClock clock;
    clock.setStep(100);
    std::vector<qint64> seen;
    clock.setIdleHook([&]() { seen.push_back(clock.nowMs()); });
    const qint64 start = clock.nowMs();
    // Turns start at 0, 100 and 200 ms; the wait ends at the 250 ms deadline, not a step later at
    // 300.
    ui::waitUntil(start + 250);
    EXPECT_EQ(seen, (std::vector<qint64>{start, start + 100, start + 200}));
    EXPECT_EQ(clock.nowMs(), start + 250);
}

TEST(Clock, RealClockIsMonotonic) {
    const qint64 a = ui::clock().nowMs();
    ui::waitFor(1);
    EXPECT_GE(ui::clock().nowMs(), a + 1);
}

TEST(Clock, TheWallClockIsTheComputersUntilATestSetsIt) {
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime real = ui::now();
    EXPECT_LE(before, real);
    EXPECT_LE(real, QDateTime::currentDateTime());
    {
        support::TestClock clock;
        // Unset, the test clock reads the computer's time too.
        EXPECT_LE(before, ui::now());
        const QDateTime evening(QDate(2026, 3, 31), QTime(23, 59, 58));
        clock.setWallTime(evening);
        EXPECT_EQ(ui::now(), evening);
        EXPECT_EQ(ui::today(), QDate(2026, 3, 31));
        // It moves on with the clock's time, through midnight.
        clock.advance(1500);
        EXPECT_EQ(ui::now(), evening.addMSecs(1500));
        // Two and a half seconds after 23:59:58 is past midnight, so today() must move to the next
        // day.
        ui::waitFor(1000);
        EXPECT_EQ(ui::today(), QDate(2026, 4, 1));
    }
    // Once the test clock is gone, the wall clock is the computer's again.
    EXPECT_LE(before, ui::now());
    EXPECT_GE(ui::today().year(), before.date().year());
}
