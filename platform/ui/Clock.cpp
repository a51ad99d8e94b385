/*
 * Holds the program's clock: a settable pointer that falls back to a static steady_clock
 * implementation, whose wall time is the computer's. waitUntil runs the pending events once, then
 * calls the clock's idle until nowMs reaches the deadline. A test clock that moves its time inside
 * idle therefore ends a wait with no real delay. doEvents runs the pending events with the user's
 * input accepted, kept queued, or taken and dropped by an InputDiscarder filter that is installed
 * for one processEvents call.
 */
#include "platform/ui/Clock.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace ui {

namespace {

// The granularity of a real wait: short enough that a wait ends close to its
// deadline, long enough not to spin the processor.
constexpr qint64 kRealSliceMs = 20;

class SteadyClock : public Clock {
public:
    // Milliseconds since steady_clock's epoch; only differences between readings mean anything.
    qint64 nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void idle(qint64 maxMs) override {
        QEventLoop loop;
        // The span is clamped to 0..20 ms: with 75 ms left, the waits go 20, 20, 20, 15. A
        // negative span waits 0 ms and still runs the loop once.
        QTimer::singleShot(static_cast<int>(std::clamp<qint64>(maxMs, 0, kRealSliceMs)), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
};

// Takes the user's input while the pending events run and drops it: keys
// and shortcuts, the mouse, touch and pen, and a window's close box (a close
// the window system asks for; the program's own closes go on).
class InputDiscarder : public QObject {
protected:
    // Returning true consumes the event before its receiver sees it.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::NativeGesture:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            case QEvent::Close:
                // A close the program calls itself is not spontaneous and goes through.
                if (!event->spontaneous()) return false;
                // Ignoring the event tells the window system that the close was refused, so the
                // window stays open.
                event->ignore();
                return true;
            default:
                return false;
        }
    }
};

// Null means the steady clock; setClock does not take ownership.
Clock* g_clock = nullptr;

SteadyClock& steadyClock() {
    static SteadyClock real;
    return real;
}

}  // namespace

Clock& clock() { return g_clock ? *g_clock : steadyClock(); }

void setClock(Clock* clock) { g_clock = clock; }

QDateTime Clock::wallTime() const { return QDateTime::currentDateTime(); }

QDateTime now() { return clock().wallTime(); }

QDate today() { return now().date(); }

void doEvents(UserInput input) {
    if (input == UserInput::Discard) {
        InputDiscarder discarder;
        // Installed on the application, the filter sees events for every object; it is removed
        // before the local object goes out of scope.
        QCoreApplication::instance()->installEventFilter(&discarder);
        QApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&discarder);
        return;
    }
    QApplication::processEvents(input == UserInput::Exclude ? QEventLoop::ExcludeUserInputEvents
                                                            : QEventLoop::AllEvents);
}

void waitUntil(qint64 deadlineMs) {
    // Events run at least once, even when the deadline has already passed.
    doEvents();
    // The time is read again on each pass: with a deadline of 1000 and now at 950, idle gets 50.
    for (qint64 now = clock().nowMs(); now < deadlineMs; now = clock().nowMs())
        clock().idle(deadlineMs - now);
}

// Zero or a negative span only runs the pending events.
void waitFor(qint64 ms) { waitUntil(clock().nowMs() + ms); }

}  // namespace ui
