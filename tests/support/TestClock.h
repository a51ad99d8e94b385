#pragma once

#include <functional>
#include <optional>

#include <QDateTime>

#include "platform/ui/Clock.h"

namespace support {

// The clock of tests, installed while it lives (the real one comes back
// afterwards). Its monotonic time moves only when told or when a wait idles
// on it: each idle runs the pending events, calls the idle hook, then moves
// the time on by the step (0: straight to the wait's deadline). Its wall
// clock reads the computer's time until a test sets it; a set wall clock
// moves on with the monotonic time.
class TestClock : public ui::Clock {
public:
    explicit TestClock(qint64 startMs = 1'000'000);
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    qint64 nowMs() const override { return m_now; }
    void idle(qint64 maxMs) override;
    QDateTime wallTime() const override;

    void advance(qint64 ms) { m_now += ms; }
    void setStep(qint64 ms) { m_step = ms; }
    void setIdleHook(std::function<void()> hook) { m_hook = std::move(hook); }
    // Sets the wall clock's date and time (ui::now, ui::today).
    void setWallTime(const QDateTime& time);

    int idleCount() const { return m_idles; }
    qint64 idledMs() const { return m_idled; }  // time that waits let pass

private:
    qint64 m_now;
    qint64 m_step = 0;
    int m_idles = 0;
    qint64 m_idled = 0;
    std::function<void()> m_hook;
    std::optional<QDateTime> m_wall;  // as set, at m_wallSetAt
    qint64 m_wallSetAt = 0;
};

}  // namespace support
