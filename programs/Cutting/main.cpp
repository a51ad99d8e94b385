#include <QApplication>

#include "station/MainForm.h"
#include "station/cutting/CuttingProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    QApplication::setApplicationDisplayName("Tarnwick");

    cutting::CuttingProgram program;
    MainForm window(program);
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
