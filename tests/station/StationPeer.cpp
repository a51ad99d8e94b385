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
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"
#include "station/WriteProbe.h"
#include "station/cutting/CuttingProgram.h"

namespace {

bool g_failed = false;

void fail(const QString& what) {
    std::fprintf(stderr, "peer: %s\n", qPrintable(what));
    g_failed = true;
}

template <class T>
T* control(QWidget& root, const char* name) {
    T* found = root.findChild<T*>(name);
    if (!found) fail(QString("no control ") + name);
    return found;
}

void choose(QWidget& root, const char* name, const QString& text) {
    auto* box = control<QComboBox>(root, name);
    if (!box) return;
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) fail(QString("no entry '%1' in %2").arg(text, name));
    box->setCurrentIndex(index);
}

void click(QWidget& root, const char* name) {
    auto* button = control<QAbstractButton>(root, name);
    if (button && button->isEnabled())
        button->click();
    else
        fail(QString("cannot click ") + name);
}

void expectConfirmOk(ui::ScriptedDialogs& dialogs) {
    dialogs.expectModal("Confirm", [](QWidget& w) { click(w, "CmdOk"); });
}

void punchOutEntries(QWidget& punch, bool twoLines) {
    click(punch, "OptOut");
    choose(punch, "CmbMaterial", "Denim");
    if (twoLines) {
        click(punch, "CmdAdd");
        choose(punch, "CmbMaterial", "Lining");
    }
    choose(punch, "CmbDescript", "Cut panels");
    if (auto* units = control<QLineEdit>(punch, "TxtUnits")) units->setText("5");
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

    databasePath = QString::fromLocal8Bit(argv[1]);
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "peer: cannot open the database\n");
        return 2;
    }
    stationNumber = static_cast<std::int16_t>(QString(argv[2]).toInt());

    ui::ScriptedDialogs dialogs;
    dialogs.setFailureHandler(fail);

    if (mode == "hang") {
        // The punch-in to clear is open here: start-up asks, and No keeps it.
        dialogs.expectModal("FrmPass", [](QWidget& w) { click(w, "CmbOk"); });
        dialogs.expectMessage(QString(), ui::Answer::No);
    }
    cutting::CuttingProgram program;
    MainForm mainForm(program);
    mainForm.startStation();
    PunchWindow* punch = mainForm.punchWindow();
    if (!punch) {
        fail("no punch window");
        return 1;
    }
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

    for (int i = 0; i < count && !g_failed; ++i) {
        choose(*punch, "CmbEmployee", employee);
        click(*punch, "OptIn");
        choose(*punch, "CmbJob", "J100");
        expectConfirmOk(dialogs);
        click(*punch, "CmdAccept");

        choose(*punch, "CmbEmployee", employee);
        punchOutEntries(*punch, false);
        expectConfirmOk(dialogs);
        click(*punch, "CmdAccept");
        if (!dialogs.done()) fail("a confirmation was not shown");
    }
    std::fputs(g_failed ? "failed\n" : "done\n", stdout);
    return g_failed ? 1 : 0;
}
