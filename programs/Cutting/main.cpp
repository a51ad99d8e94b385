/*
 * Starts the cutting station: program setup, a station form wrapping the cutting program, then the
 * event loop.
 */
#include <QApplication>

#include "shared-windows/ProgramSetup.h"
#include "station/StationMainForm.h"
#include "station/cutting/CuttingProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpProgram();

    cutting::CuttingProgram program;
    station::StationMainForm window(program);
    // When loading fails the window never shows and the process exits with code 0.
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
