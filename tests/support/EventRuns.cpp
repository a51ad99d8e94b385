/*
 * Counts event-loop passes with one custom event that posts itself again on each delivery. An
 * elapsed timer, started at construction, measures the gaps between deliveries.
 */
#include "tests/support/EventRuns.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>

namespace support {

namespace {

// A registered type keeps this object's own events apart from every other event it receives.
const QEvent::Type kRun = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

EventRuns::EventRuns() {
    m_clock.start();
    post();
}

qint64 EventRuns::longestGapMs() const { return std::max(m_longest, m_clock.elapsed() - m_last); }

bool EventRuns::event(QEvent* e) {
    if (e->type() != kRun) return QObject::event(e);
    const qint64 now = m_clock.elapsed();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
    ++m_runs;
    post();
    return true;
}

void EventRuns::post() { QCoreApplication::postEvent(this, new QEvent(kRun)); }

}  // namespace support
