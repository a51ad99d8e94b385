#include "supervisor/main/SupervisorMainForm.h"

#include <QEvent>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "shared-windows/StartProgram.h"
#include "supervisor/main/SupervisorConfig.h"

namespace supervisor {

SupervisorMainForm::SupervisorMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle("Tarnwick Main Routines");
    resize(ui::designSize(12000, 9000));
}

bool SupervisorMainForm::load() { return startProgram(*this); }

void SupervisorMainForm::showConfiguration() {
    SupervisorConfig config(this);
    ui::runModal(config);
}

bool SupervisorMainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        closeSplash();
    }
    return QMainWindow::event(event);
}

}  // namespace supervisor
