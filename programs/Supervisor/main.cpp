#include <QApplication>

#include "SupervisorWindow.h"
#include "platform/print/FontSubstitutions.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    QApplication::setApplicationDisplayName("Tarnwick");
    print::registerFontSubstitutions();

    SupervisorWindow window;
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}
