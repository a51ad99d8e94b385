// A second cutting station for the cross-process tests. It drives the punch
// window and the confirmation offscreen through the scripted dialog seam:
//   station_peer <db> <station> loop <id> <name> <count>
//       punches the employee in and out on job J100 <count> times;
//   station_peer <db> <station> hang <id> <name>
//       punches the employee out with two material lines and stops inside
//       the confirmation's transaction, after writing "inside" on stdout.
// Exit code 0 when every punch went through without any message.
#include <unistd.h>

#include <cstdio>

#include <QApplication>

#include "PeerDriver.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"
#include "station/WriteProbe.h"
#include "station/cutting/CuttingProgram.h"

namespace {

using peer::choose;
using peer::click;
using peer::expectConfirmOk;
using peer::fail;

void punchOutEntries(QWidget& punch, bool twoLines) {
    click(punch, "OptOut");
    choose(punch, "CmbMaterial", "Denim");
    if (twoLines) {
        click(punch, "CmdAdd");
        choose(punch, "CmbMaterial", "Lining");
    }
    choose(punch, "CmbDescript", "Cut panels");
    peer::setText(punch, "TxtUnits", "5");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    if (argc < 6) {
        std::fprintf(stderr, "usage: station_peer <db> <station> loop|hang <id> <name> [count]\n");
        return 2;
    }
    const QString mode = argv[3];
    const QString id = argv[4];
    const QString name = QString::fromUtf8(argv[5]);
    const int count = argc > 6 ? QString(argv[6]).toInt() : 1;

    if (!peer::openStation(argv[1], argv[2])) return 2;

    ui::ScriptedDialogs dialogs;
    dialogs.setFailureHandler(fail);

    if (mode == "hang") {
        // The punch-in to clear is open here: start-up asks, and No keeps it.
        dialogs.expectModal("FrmPass", [](QWidget& w) { click(w, "CmbOk"); });
        dialogs.expectMessage(QString(), ui::Answer::No);
    }
    cutting::CuttingProgram program;
    MainForm mainForm(program);
    PunchWindow* punch = peer::startPunchWindow(mainForm);
    if (!punch) return 1;
    const QString employee = employeeEntry(name, id);

    if (mode == "hang") {
        station::setWriteProbe([](const char* point) {
            if (QString(point) != "confirm.cut") return;
            std::fputs("inside\n", stdout);
            std::fflush(stdout);
            for (;;) pause();
        });
        choose(*punch, "CmbEmployee", employee);
        punchOutEntries(*punch, true);
        expectConfirmOk(dialogs);
        click(*punch, "CmdAccept");
        fail("the confirmation ended");
        return 1;
    }

    for (int i = 0; i < count && !peer::failed(); ++i) {
        peer::punchIn(*punch, dialogs, employee, "J100");
        choose(*punch, "CmbEmployee", employee);
        punchOutEntries(*punch, false);
        expectConfirmOk(dialogs);
        click(*punch, "CmdAccept");
        if (!dialogs.done()) fail("a confirmation was not shown");
    }
    std::fputs(peer::failed() ? "failed\n" : "done\n", stdout);
    return peer::failed() ? 1 : 0;
}
