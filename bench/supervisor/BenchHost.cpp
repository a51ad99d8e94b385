#include "bench/supervisor/BenchHost.h"

#include <QMdiArea>

namespace bench {

BenchHost::BenchHost(const supervisor::WindowRegistry& registry)
    : m_workspace(new QMdiArea), m_windows(registry, *this) {
    m_window.setCentralWidget(m_workspace);
    m_window.resize(1000, 750);
    m_window.show();
}

void BenchHost::showWindow(const QString& name, const supervisor::WindowInputs& inputs) {
    m_windows.open(supervisor::windowAction(supervisor::ActionKind::OwnWindow, name, inputs),
                   nullptr);
}

void BenchHost::showChildWindow(const QString& name) {
    m_windows.open({supervisor::ActionKind::ChildWindow, name, {}, {}}, nullptr);
}

}  // namespace bench
