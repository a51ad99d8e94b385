/*
 * The supervisor's main window: load runs the shared start-up on it, and the first activation
 * closes the splash.
 */
#include "SupervisorWindow.h"

#include <QEvent>

#include "core/Startup.h"
#include "core/SupervisorConfig.h"
#include "platform/ui/Dialogs.h"

SupervisorWindow::SupervisorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle("Tarnwick Main Routines");
    resize(800, 600);
}

bool SupervisorWindow::load() { return startProgram(*this); }

void SupervisorWindow::showConfiguration() {
    SupervisorConfig config(this);
    ui::runModal(config);
}

bool SupervisorWindow::event(QEvent* event) {
    // m_activated makes the splash close on the first activation only; later activations pass
    // straight to QMainWindow.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        closeSplash();
    }
    return QMainWindow::event(event);
}
