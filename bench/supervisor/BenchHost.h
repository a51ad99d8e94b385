#pragma once

#include <QMainWindow>

#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/OfficeWindows.h"
#include "supervisor/main/WindowRegistry.h"

class QMdiArea;

namespace bench {

// The office main window as the benchmarked windows see it: a shown window
// with a workspace, the windows of a registry opened by name, a progress
// toolbar and menu items that do nothing.
class BenchHost : public supervisor::OfficeHost {
public:
    explicit BenchHost(const supervisor::WindowRegistry& registry);

    QMdiArea* workspace() override { return m_workspace; }
    QWidget* hostWidget() override { return &m_window; }
    void showConfiguration() override {}
    void showWindow(const QString& name, const supervisor::WindowInputs& inputs = {}) override;
    void showChildWindow(const QString& name) override;
    QWidget* loaded(const QString& name) const override { return m_windows.loaded(name); }
    void setMenuItemEnabled(const QString&, bool) override {}
    void ProgressShow(const QString&) override {}
    void ProgressHide() override {}
    void progressSet(int, int) override {}
    void progressUpdate(std::optional<double>) override {}

private:
    QMainWindow m_window;
    QMdiArea* m_workspace;
    supervisor::OfficeWindows m_windows;
};

// The main of an office benchmark: offscreen, with settings of its own and
// the en_US locale, runs the registered benchmarks.
int runOfficeBenchmarks(int argc, char** argv);

}  // namespace bench
