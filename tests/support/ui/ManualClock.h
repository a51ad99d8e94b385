#pragma once

#include <functional>

#include "platform/ui/Clock.h"

namespace uitest {

// A clock that moves only when told, installed while it lives. A wait that
// idles on it runs the pending events, calls the idle hook, and then moves the
// time on by the step (0: straight to the wait's deadline).
class ManualClock : public ui::Clock {
public:
    explicit ManualClock(qint64 startMs = 1'000'000);
    ~ManualClock() override;

    qint64 nowMs() const override { return m_now; }
    void idle(qint64 maxMs) override;

    void advance(qint64 ms) { m_now += ms; }
    void setStep(qint64 ms) { m_step = ms; }
    void setIdleHook(std::function<void()> hook) { m_hook = std::move(hook); }
    int idleCount() const { return m_idles; }

private:
    qint64 m_now;
    qint64 m_step = 0;
    int m_idles = 0;
    std::function<void()> m_hook;
    ui::Clock* m_previous = nullptr;
};

}  // namespace uitest
