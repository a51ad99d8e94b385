/*
 * Helpers for the peer executables, which drive station windows by control object name without a
 * test framework. A missing control, a missing list entry or a disabled button is printed to
 * stderr and sets a flag that failed reports. The driver can therefore carry on and report
 * everything at the end. openStation sets the process-wide databasePath and stationNumber before a
 * MainForm is started.
 */
#include "PeerDriver.h"

#include <cstdio>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station/MainForm.h"
#include "station/PunchWindow.h"

namespace peer {

namespace {
// Set by fail and never cleared, so failed stays true for the rest of the process.
bool g_failed = false;
}  // namespace

void fail(const QString& what) {
    std::fprintf(stderr, "peer: %s\n", qPrintable(what));
    g_failed = true;
}

bool failed() { return g_failed; }

void choose(QWidget& root, const char* name, const QString& text) {
    auto* box = control<QComboBox>(root, name);
    if (!box) return;
    // Only an exact, case-sensitive match counts. With no match the index is -1, and
    // setCurrentIndex(-1) clears the selection after the failure is recorded.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) fail(QString("no entry '%1' in %2").arg(text, name));
    box->setCurrentIndex(index);
}

// A disabled button counts as a failure instead of being skipped silently.
void click(QWidget& root, const char* name) {
    auto* button = control<QAbstractButton>(root, name);
    if (button && button->isEnabled())
        button->click();
    else
        fail(QString("cannot click ") + name);
}

void setText(QWidget& root, const char* name, const QString& text) {
    // A missing box has already been reported by control, so nothing more is done here.
    if (auto* box = control<QLineEdit>(root, name)) box->setText(text);
}

PunchWindow* startPunchWindow(MainForm& mainForm) {
    mainForm.startStation();
    PunchWindow* punch = mainForm.punchWindow();
    if (!punch) fail("no punch window");
    return punch;
}

void expectConfirmOk(ui::ScriptedDialogs& dialogs) {
    dialogs.expectModal("Confirm", [](QWidget& w) { click(w, "CmdOk"); });
}

void punchIn(QWidget& punch, ui::ScriptedDialogs& dialogs, const QString& employee,
             const QString& job) {
    choose(punch, "CmbEmployee", employee);
    click(punch, "OptIn");
    choose(punch, "CmbJob", job);
    expectConfirmOk(dialogs);
    click(punch, "CmdAccept");
}

bool openStation(const char* path, const char* station) {
    databasePath = QString::fromLocal8Bit(path);
    openDatabase();
    // An empty path after openDatabase is taken as a failed open.
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "peer: cannot open the database\n");
        return false;
    }
    // toInt gives 0 for text that is not a number, and the result is narrowed to 16 bits.
    stationNumber = static_cast<std::int16_t>(QString(station).toInt());
    return true;
}

}  // namespace peer
