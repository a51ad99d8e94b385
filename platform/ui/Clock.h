#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace ui {

// The program's clocks: a monotonic one in milliseconds, for waits that let
// window events run, and the wall clock, for the date and time that punches,
// views and reports use. Tests install a clock of their own to set both.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    // Lets window events run for a while, at most `maxMs`, while a wait goes
    // on. The real clock waits for events; a test clock may move its time.
    virtual void idle(qint64 maxMs) = 0;
    // The local date and time of day; the computer's by default.
    virtual QDateTime wallTime() const;
};

// The installed clock (by default the real, steady one).
Clock& clock();
// Installs a clock (nullptr: the real one). Not owned.
void setClock(Clock* clock);

// The wall clock's date and time, and its date.
QDateTime now();
QDate today();

// Whether pending events may include the user's input (keys, clicks, the
// close box of a window). Excluded, it stays queued and runs at the next
// event loop that takes it; discarded, it is taken and dropped unread, so
// that nothing typed or clicked meanwhile acts later.
enum class UserInput { Accept, Exclude, Discard };

// Runs the pending window events.
void doEvents(UserInput input = UserInput::Accept);
// Lets window events run until the clock reaches `deadlineMs`.
void waitUntil(qint64 deadlineMs);
// The same, for a span from now.
void waitFor(qint64 ms);

}  // namespace ui
