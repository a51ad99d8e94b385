/*
 * Starts the assembly station: program setup, a main form around the assembly program, then the
 * event loop if loading succeeds.
 */
#include <QApplication>

#include "core/ProgramSetup.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station/MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpProgram();

    assembly::AssemblyProgram program;
    MainForm window(program);
    // A failed load ends the process at once with exit code 0, before any window shows.
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
