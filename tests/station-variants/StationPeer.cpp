// A station of any type in a process of its own, for the tests of several
// stations punching on one file at once. It drives the punch window and the
// confirmation offscreen through the scripted dialog seam:
//   variants_station_peer <db> <station> Packaging|Assembly|Cutting <id> <name> <count>
// punches the employee in and out on job J100 <count> times (1 unit a time).
// Exit code 0 when every punch went through without any message.
#include <cstdio>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station-variants/assembly/AssemblyProgram.h"
#include "station-variants/packaging/PackagingProgram.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"
#include "station/StationQueries.h"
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

void setText(QWidget& root, const char* name, const QString& text) {
    if (auto* box = control<QLineEdit>(root, name)) box->setText(text);
}

}  // namespace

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

    databasePath = QString::fromLocal8Bit(argv[1]);
    openDatabase();
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "peer: cannot open the database\n");
        return 2;
    }
    stationNumber = static_cast<std::int16_t>(QString(argv[2]).toInt());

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
    mainForm.startStation();
    PunchWindow* punch = mainForm.punchWindow();
    if (!punch) {
        fail("no punch window");
        return 1;
    }
    const QString employee = employeeEntry(name, id);
    const auto confirmOk = [&dialogs] {
        dialogs.expectModal("Confirm", [](QWidget& w) { click(w, "CmdOk"); });
    };

    for (int i = 0; i < count && !g_failed; ++i) {
        choose(*punch, "CmbEmployee", employee);
        click(*punch, "OptIn");
        choose(*punch, "CmbJob", "J100");
        confirmOk();
        click(*punch, "CmdAccept");

        choose(*punch, "CmbEmployee", employee);
        click(*punch, "OptOut");
        choose(*punch, "CmbDescript", "Packed");
        setText(*punch, "TxtUnits", "1");
        if (type == "Packaging") setText(*punch, "TxtSeconds", "0");
        if (type == "Assembly") click(*punch, "ChkMachine");
        if (type == "Cutting") choose(*punch, "CmbMaterial", "Denim");
        confirmOk();
        click(*punch, "CmdAccept");
        if (!dialogs.done()) fail("a confirmation was not shown");
    }
    std::fputs(g_failed ? "failed\n" : "done\n", stdout);
    return g_failed ? 1 : 0;
}
