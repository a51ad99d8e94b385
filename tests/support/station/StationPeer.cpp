// A station in a process of its own, for the tests of several stations on
// one file. It drives the punch window and the confirmation offscreen through
// the scripted dialog seam, without a test framework:
//   station_peer <db> <station> <type> loop <id> <name> <count> <description> <units>
//       punches the employee in and out on job J100 <count> times; each
//       punch out has the description and units, and at Packaging no second
//       cuts, at Assembly "Machine Trouble", at Cutting one line of Denim;
//   station_peer <db> <station> Cutting hang <id> <name>
//       punches the employee out with two material lines and stops inside
//       the confirmation's transaction, after writing "inside" on stdout.
// <type> is Cutting, Packaging or Assembly. Exit code 0 when every punch went
// through without any message; every failure is written to stderr.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "core/WriteProbe.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station/PunchWindow.h"
#include "station/StationMainForm.h"
#include "station/StationQueries.h"
#include "station/cutting/CuttingProgram.h"

namespace {

bool g_failed = false;

void fail(const QString& what) {
    std::fprintf(stderr, "station peer: %s\n", qPrintable(what));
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

void setText(QWidget& root, const char* name, const QString& text) {
    if (auto* box = control<QLineEdit>(root, name)) box->setText(text);
}

void expectConfirmOk(ui::ScriptedDialogs& dialogs) {
    dialogs.expectModal("Confirm", [](QWidget& w) { click(w, "CmdOk"); });
}

std::unique_ptr<station::StationProgram> programOf(const QString& type) {
    if (type == "Packaging") return std::make_unique<packaging::PackagingProgram>();
    if (type == "Assembly") return std::make_unique<assembly::AssemblyProgram>();
    return std::make_unique<cutting::CuttingProgram>();
}

void punchIn(QWidget& punch, ui::ScriptedDialogs& dialogs, const QString& employee) {
    choose(punch, "CmbEmployee", employee);
    click(punch, "OptIn");
    choose(punch, "CmbJob", "J100");
    expectConfirmOk(dialogs);
    click(punch, "CmdAccept");
}

void punchOut(QWidget& punch, ui::ScriptedDialogs& dialogs, const QString& employee,
              const QString& type, const QString& description, const QString& units) {
    choose(punch, "CmbEmployee", employee);
    click(punch, "OptOut");
    choose(punch, "CmbDescript", description);
    setText(punch, "TxtUnits", units);
    if (type == "Packaging") setText(punch, "TxtSeconds", "0");
    if (type == "Assembly") click(punch, "ChkMachine");
    if (type == "Cutting") choose(punch, "CmbMaterial", "Denim");
    expectConfirmOk(dialogs);
    click(punch, "CmdAccept");
}

// Stops the process inside the confirmation's transaction, after the first cut.
void hangAtTheFirstCut() {
    setWriteProbe([](const char* point) {
        if (QString(point) != "confirm.cut") return;
        std::fputs("inside\n", stdout);
        std::fflush(stdout);
        for (;;) pause();
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: station_peer <db> <station> <type> loop|hang <id> <name> "
                     "[<count> <description> <units>]\n");
        return 2;
    }
    const QString type = argv[3];
    const QString mode = argv[4];
    const QString employee =
        station::employeeEntry(QString::fromUtf8(argv[6]), QString::fromUtf8(argv[5]));
    if (mode == "loop" && argc < 10) {
        std::fprintf(stderr, "station peer: loop needs <count> <description> <units>\n");
        return 2;
    }

    databasePath = QString::fromLocal8Bit(argv[1]);
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "station peer: cannot open the database\n");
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
    const std::unique_ptr<station::StationProgram> program = programOf(type);
    station::StationMainForm mainForm(*program);
    mainForm.startStation();
    station::PunchWindow* punch = mainForm.punchWindow();
    if (!punch) {
        fail("no punch window");
        return 1;
    }

    if (mode == "hang") {
        hangAtTheFirstCut();
        choose(*punch, "CmbEmployee", employee);
        click(*punch, "OptOut");
        choose(*punch, "CmbMaterial", "Denim");
        click(*punch, "CmdAdd");
        choose(*punch, "CmbMaterial", "Lining");
        choose(*punch, "CmbDescript", "Cut panels");
        setText(*punch, "TxtUnits", "5");
        expectConfirmOk(dialogs);
        click(*punch, "CmdAccept");
        fail("the confirmation ended");
        return 1;
    }

    const int count = QString(argv[7]).toInt();
    const QString description = QString::fromUtf8(argv[8]);
    const QString units = argv[9];
    for (int i = 0; i < count && !g_failed; ++i) {
        punchIn(*punch, dialogs, employee);
        punchOut(*punch, dialogs, employee, type, description, units);
        if (!dialogs.done()) fail("a confirmation was not shown");
    }
    std::fputs(g_failed ? "failed\n" : "done\n", stdout);
    return g_failed ? 1 : 0;
}
