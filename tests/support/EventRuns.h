#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace support {

// Watches the runs of the pending window events while it lives, whatever
// runs them (a pass's doEvents, an event loop): an event posted again each
// time it is delivered, which happens once a run. Gives how many runs there
// were and the longest time between two of them (or since the last).
class EventRuns final : public QObject {
public:
    EventRuns();

    int runs() const { return m_runs; }
    qint64 longestGapMs() const;

protected:
    bool event(QEvent* e) override;

private:
    void post();

    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_runs = 0;
};

}  // namespace support
