#include "core/Startup.h"

#include <QPointer>
#include <QStringList>

#include "core/Create.h"
#include "core/FrmAdminPass.h"
#include "core/HostWindow.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Regional.h"
#include "core/Splash.h"
#include "platform/print/FontSubstitutions.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr qint64 kSplashMs = 5000;
const QString kDefaultDay = QStringLiteral("7.5");
const QString kDefaultPay = QStringLiteral("0.166");

QPointer<Splash> g_splash;

// Reads one setting into a value; a text that does not convert leaves the
// value as it is (its default).
template <typename T, typename Convert>
void readNumber(const QString& section, const QString& key, const QString& defaultText, T& value,
                Convert convert) {
    const QString text = getRegSetting(section, key, defaultText);
    try {
        value = convert(text);
    } catch (...) {
    }
}

void readSettings() {
    databasePath = getRegSetting("Config", "data", "");
    companyName = getRegSetting("Company", "Name", "Company Name");

    // The built-in defaults are written with a decimal point; they keep their
    // meaning whatever the regional decimal separator.
    dayLength = 7.5f;
    readNumber("Config", "day", kDefaultDay, dayLength, [](const QString& text) {
        return text == kDefaultDay ? 7.5f : regional::toSingle(text);
    });

    static const QStringList dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    const int day = dayNames.indexOf(getRegSetting("Config", "weekStart", "Sunday"));
    firstWeekDay = static_cast<std::uint8_t>(day < 0 ? 1 : day + 1);

    firstMonthDay = 1;
    readNumber("Config", "monthStart", "1", firstMonthDay, regional::toByte);

    laborPerMinute = db::Currency{1660};
    readNumber("Config", "Pay", kDefaultPay, laborPerMinute, [](const QString& text) {
        return text == kDefaultPay ? db::Currency{1660} : regional::toCurrency(text);
    });

    stationNumber = 1;
    readNumber("Config", "StationNumber", "1", stationNumber, regional::toInteger);
}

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
            const ui::Answer answer =
                ui::msgBox("Database not selected.  Modify configuration now?", ui::Buttons::YesNo,
                           ui::Icon::Exclamation, ui::Answer::Yes);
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

    ui::waitUntil(deadline);
    return true;
}

void openDatabase() {
    try {
        mainDb = db::Database();
        mainWorkspace = db::Workspace();
        mainWorkspace = db::Workspace::defaultWorkspace();
        mainDb = mainWorkspace.openDatabase(databasePath);
    } catch (...) {
        mainDb = db::Database();
        databasePath.clear();
    }

    // Older files lack SPECS or indexes; any failure leaves the file as it is.
    if (mainDb.isOpen()) upgradeDatabase(databasePath);
}

void closeSplash() {
    if (g_splash) g_splash->close();
}
