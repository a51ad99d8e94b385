#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "core/ProgressSink.h"

namespace support {

// The progress toolbar of tests: it logs every call ("show Generating ...",
// "set 0 10", "update", "hide") and can act at a call, as another program
// or the user might meanwhile.
class TestProgress : public ProgressSink {
public:
    void ProgressShow(const QString& s) override;
    void ProgressHide() override;
    void progressSet(int min, int max) override;
    void progressUpdate(std::optional<double> value = std::nullopt) override;

    bool shown() const { return m_shown; }
    int value() const { return m_value; }
    int maximum() const { return m_max; }
    const QStringList& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

    // Called after the toolbar is shown, and after each step.
    std::function<void()> onShow;
    std::function<void(int value)> onUpdate;

private:
    bool m_shown = false;
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    QStringList m_log;
};

}  // namespace support
