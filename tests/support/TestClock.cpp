/*
 * Implements the test clock's idle step, and a wall clock offset by monotonic time.
 */
#include "tests/support/TestClock.h"

#include <algorithm>

namespace support {

TestClock::TestClock(qint64 startMs) : m_now(startMs) { ui::setClock(this); }

TestClock::~TestClock() {
    if (&ui::clock() == this) ui::setClock(nullptr);
}

void TestClock::idle(qint64 maxMs) {
    ++m_idles;
    ui::doEvents();
    if (m_hook) m_hook();
    // A step of 50 against a 20 ms deadline moves 20. The floor of 1 keeps time moving when maxMs
    // is 0.
    const qint64 step = std::max<qint64>(m_step > 0 ? std::min(m_step, maxMs) : maxMs, 1);
    m_now += step;
    m_idled += step;
}

QDateTime TestClock::wallTime() const {
    if (!m_wall) return ui::Clock::wallTime();
    return m_wall->addMSecs(m_now - m_wallSetAt);
}

void TestClock::setWallTime(const QDateTime& time) {
    m_wall = time;
    m_wallSetAt = m_now;
}

}  // namespace support
