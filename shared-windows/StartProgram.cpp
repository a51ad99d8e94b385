#include "shared-windows/StartProgram.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/AdminPassword.h"
#include "core/HostWindow.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Startup.h"
#include "platform/print/FontSubstitutions.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "shared-windows/FrmAdminPass.h"
#include "shared-windows/Splash.h"

namespace {

constexpr qint64 kSplashMs = 5000;

QPointer<Splash> g_splash;

}  // namespace

bool startProgram(HostWindow& host) {
    setSettingsKey("TWK");
    print::registerFontSubstitutions();
    closeSplash();
    g_splash = new Splash;
    g_splash->setAttribute(Qt::WA_DeleteOnClose);
    g_splash->show();
    const qint64 deadline = ui::clock().nowMs() + kSplashMs;

    readSettings();
    if (dayLength == 0) dayLength = 7.5f;
    if (!databasePath.isEmpty()) openDatabase();

    // The final open may still fail (the file went away after the dialog
    // opened it); the program needs an open database, so ask again.
    for (;;) {
        while (databasePath.isEmpty()) {
            if (g_splash) g_splash->hide();
            QString question = QStringLiteral("Database not selected.  Modify configuration now?");
            if (!databaseOpenTrouble().isEmpty()) question += '\r' + databaseOpenTrouble();
            const ui::Answer answer =
                ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Exclamation, ui::Answer::Yes);
            if (answer != ui::Answer::Yes) {
                closeSplash();
                return false;
            }
            host.cancelAction = true;
            {
                FrmAdminPass prompt(host, host.hostWidget());
                ui::runModal(prompt);
            }
            if (host.cancelAction) continue;
            host.showConfiguration();
        }
        if (g_splash) g_splash->show();
        openDatabase();
        if (!databasePath.isEmpty()) break;
    }
    // So that the administrator password still holds here should its side
    // file become unreachable later.
    noteAdminPassword(databasePath);

    ui::waitUntil(deadline);
    return true;
}

void closeSplash() {
    // Hidden at once, unloaded as soon as events run: deleting it here could
    // pull a window from under an activation Qt is still handing to every
    // window, and a splash left for deleteLater outlives a nested event loop
    // and counts as loaded (the configuration refuses while one is).
    QPointer<Splash> splash = g_splash;
    if (!splash) return;
    g_splash = nullptr;
    splash->hide();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [splash] { delete splash.data(); }, Qt::QueuedConnection);
}
