#include <QApplication>

#include "SupervisorWindow.h"
#include "core/ProgramSetup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpProgram();

    SupervisorWindow window;
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
