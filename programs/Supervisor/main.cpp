#include <QApplication>

#include "shared-windows/ProgramSetup.h"
#include "supervisor/main/SupervisorMainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpProgram();

    supervisor::SupervisorMainForm window;
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
