/*
 * Logs each progress call and keeps the toolbar's state. onShow and onUpdate run after the state
 * has changed, so a test can act in the middle of a pass.
 */
#include "tests/support/reports/TestProgress.h"

namespace support {

void TestProgress::ProgressShow(const QString& s) {
    m_shown = true;
    m_log << "show " + s;
    if (onShow) onShow();
}

void TestProgress::ProgressHide() {
    m_shown = false;
    m_value = m_min;
    m_log << "hide";
}

void TestProgress::progressSet(int min, int max) {
    m_max = max;
    m_min = min;
    m_value = min;
    m_log << QString("set %1 %2").arg(min).arg(max);
}

void TestProgress::progressUpdate(std::optional<double> value) {
    // Without a value the count steps by one; a given value is truncated, so 2.7 gives 2.
    m_value = value ? static_cast<int>(*value) : m_value + 1;
    m_log << "update";
    if (onUpdate) onUpdate(m_value);
}

}  // namespace support
