#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/Clock.h"
#include "tests/support/ui/ManualClock.h"

TEST(Clock, WaitRunsWindowEventsUntilTheDeadline) {
    uitest::ManualClock clock;
    ASSERT_EQ(&ui::clock(), &clock);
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
    ui::waitUntil(start);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(clock.idleCount(), 5);
}

TEST(Clock, IdleHookSeesEachTurnOfTheWait) {
    uitest::ManualClock clock;
    clock.setStep(100);
    std::vector<qint64> seen;
    clock.setIdleHook([&]() { seen.push_back(clock.nowMs()); });
    const qint64 start = clock.nowMs();
    ui::waitUntil(start + 250);
    EXPECT_EQ(seen, (std::vector<qint64>{start, start + 100, start + 200}));
    EXPECT_EQ(clock.nowMs(), start + 250);
}

TEST(Clock, RealClockIsMonotonic) {
    const qint64 a = ui::clock().nowMs();
    ui::waitFor(1);
    EXPECT_GE(ui::clock().nowMs(), a + 1);
}
