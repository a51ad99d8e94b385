/*
 * Gives benchmarked office windows a shown 1000 by 750 main window whose central widget is an MDI
 * workspace, opens named windows through an OfficeWindows over the given registry, and provides
 * the office benchmarks' main.
 */
#include "bench/supervisor/BenchHost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QTemporaryDir>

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

int runOfficeBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // A fixed en_US locale keeps number and date text the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
