// A station of any type in a process of its own, for the tests of several
// stations punching on one file at once. It drives the punch window and the
// confirmation offscreen through the scripted dialog seam:
//   variants_station_peer <db> <station> Packaging|Assembly|Cutting <id> <name> <count>
// punches the employee in and out on job J100 <count> times (1 unit a time).
// Exit code 0 when every punch went through without any message.
#include <cstdio>
#include <memory>

#include <QApplication>

#include "platform/ui/ScriptedDialogs.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"
#include "station/cutting/CuttingProgram.h"
#include "tests/station/PeerDriver.h"

using peer::choose;
using peer::click;
using peer::fail;
using peer::setText;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: variants_station_peer <db> <station> <type> <id> <name> <count>\n");
        return 2;
    }
    const QString type = argv[3];
    const QString id = argv[4];
    const QString name = QString::fromUtf8(argv[5]);
    const int count = QString(argv[6]).toInt();

    if (!peer::openStation(argv[1], argv[2])) return 2;

    std::unique_ptr<StationProgram> program;
    if (type == "Packaging")
        program = std::make_unique<packaging::PackagingProgram>();
    else if (type == "Assembly")
        program = std::make_unique<assembly::AssemblyProgram>();
    else
        program = std::make_unique<cutting::CuttingProgram>();

    ui::ScriptedDialogs dialogs;
    dialogs.setFailureHandler(fail);
    MainForm mainForm(*program);
    PunchWindow* punch = peer::startPunchWindow(mainForm);
    if (!punch) return 1;
    const QString employee = employeeEntry(name, id);

    for (int i = 0; i < count && !peer::failed(); ++i) {
        peer::punchIn(*punch, dialogs, employee, "J100");
        choose(*punch, "CmbEmployee", employee);
        click(*punch, "OptOut");
        choose(*punch, "CmbDescript", "Packed");
        setText(*punch, "TxtUnits", "1");
        if (type == "Packaging") setText(*punch, "TxtSeconds", "0");
        if (type == "Assembly") click(*punch, "ChkMachine");
        if (type == "Cutting") choose(*punch, "CmbMaterial", "Denim");
        peer::expectConfirmOk(dialogs);
        click(*punch, "CmdAccept");
        if (!dialogs.done()) fail("a confirmation was not shown");
    }
    std::fputs(peer::failed() ? "failed\n" : "done\n", stdout);
    return peer::failed() ? 1 : 0;
}
