/*
 * Installs itself as the ui clock while it lives and restores the previous clock when destroyed.
 */
#include "ManualClock.h"

#include <algorithm>

namespace uitest {

ManualClock::ManualClock(qint64 startMs) : m_now(startMs), m_previous(&ui::clock()) {
    ui::setClock(this);
}

ManualClock::~ManualClock() { ui::setClock(m_previous); }

void ManualClock::idle(qint64 maxMs) {
    ++m_idles;
    ui::doEvents();
    if (m_hook) m_hook();
    // With step 100 and maxMs 250, time moves by 100. With step 0, it moves by 250.
    m_now += m_step > 0 ? std::min(m_step, maxMs) : maxMs;
}

}  // namespace uitest
