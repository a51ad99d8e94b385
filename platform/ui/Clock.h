#pragma once

#include <QtGlobal>

namespace ui {

// A monotonic clock in milliseconds, for waits that let window events run.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    // Lets window events run for a while, at most `maxMs`, while a wait goes
    // on. The real clock waits for events; a test clock may move its time.
    virtual void idle(qint64 maxMs) = 0;
};

// The installed clock (by default the real, steady one).
Clock& clock();
// Installs a clock (nullptr: the real one). Not owned.
void setClock(Clock* clock);

// Runs the pending window events.
void doEvents();
// Lets window events run until the clock reaches `deadlineMs`.
void waitUntil(qint64 deadlineMs);
// The same, for a span from now.
void waitFor(qint64 ms);

}  // namespace ui
