#pragma once

#include <QMainWindow>

#include "core/HostWindow.h"

namespace supervisor {

// The supervisor program's main window "MainForm", as far as start-up needs
// it: it hosts startProgram and the configuration dialog.
class SupervisorMainForm : public QMainWindow, public HostWindow {
    Q_OBJECT

public:
    explicit SupervisorMainForm(QWidget* parent = nullptr);

    // Runs start-up; false when the user chose to end the program.
    bool load();

    QWidget* hostWidget() override { return this; }
    void showConfiguration() override;

protected:
    bool event(QEvent* event) override;

private:
    bool m_activated = false;
};

}  // namespace supervisor
