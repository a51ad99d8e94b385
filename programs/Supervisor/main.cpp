/*
 * Starts the supervisor: after program setup it fills one window registry from every office
 * folder, then builds the main form on it and runs the event loop if loading succeeds.
 */
#include <QApplication>

#include "shared-windows/ProgramSetup.h"
#include "supervisor/archive/ArchiveWindows.h"
#include "supervisor/documents/DocumentWindows.h"
#include "supervisor/exchange/ExchangeWindows.h"
#include "supervisor/inventory/InventoryWindows.h"
#include "supervisor/jobs/JobWindows.h"
#include "supervisor/main/SupervisorMainForm.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/punches/PunchWindows.h"
#include "supervisor/reports/ReportWindows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpProgram();

    // Each office folder registers its windows; the menus open them by name.
    supervisor::WindowRegistry windows;
    supervisor::registerJobWindows(windows);
    supervisor::registerInventoryWindows(windows);
    supervisor::registerPunchWindows(windows);
    supervisor::registerArchiveWindows(windows);
    supervisor::registerReportWindows(windows);
    supervisor::registerDocumentWindows(windows);
    supervisor::registerExchangeWindows(windows);

    // The form is built only after all seven registrations, so it receives the complete registry.
    supervisor::SupervisorMainForm window(windows);
    // A failed load exits with code 0 without showing the form.
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
