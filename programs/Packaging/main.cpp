/*
 * Starts the packaging station with program setup and a station form wrapping the packaging
 * program.
 */
#include <QApplication>

#include "shared-windows/ProgramSetup.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station/StationMainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpProgram();

    packaging::PackagingProgram program;
    station::StationMainForm window(program);
    // Only a successful load shows the window and enters the event loop; otherwise it exits with
    // code 0.
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
