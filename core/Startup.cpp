#include "core/Startup.h"

#include <QStringList>

#include "core/Create.h"
#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"

namespace {

const QString kDefaultDay = QStringLiteral("7.5");
const QString kDefaultPay = QStringLiteral("0.166");

// Reads one setting into a value; a text that does not convert leaves the
// value as it is (its default).
template <typename T, typename Convert>
void readNumber(const SettingKey& setting, const QString& defaultText, T& value, Convert convert) {
    const QString text = getRegSetting(setting, defaultText);
    try {
        value = convert(text);
    } catch (...) {
        // A text that does not convert keeps the default.
    }
}

}  // namespace

void readSettings() {
    databasePath = getRegSetting(kDatabaseSetting, "");
    companyName = getRegSetting(kCompanySetting, "Company Name");

    // The built-in defaults are written with a decimal point; they keep their
    // meaning whatever the regional decimal separator.
    dayLength = 7.5f;
    readNumber(kDayLengthSetting, kDefaultDay, dayLength, [](const QString& text) {
        return text == kDefaultDay ? 7.5f : regional::toSingle(text);
    });

    static const QStringList dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    const int day = dayNames.indexOf(getRegSetting(kWeekStartSetting, "Sunday"));
    firstWeekDay = static_cast<std::uint8_t>(day < 0 ? 1 : day + 1);

    firstMonthDay = 1;
    readNumber(kMonthStartSetting, "1", firstMonthDay, regional::toByte);

    laborPerMinute = db::Currency{1660};
    readNumber(kPaySetting, kDefaultPay, laborPerMinute, [](const QString& text) {
        return text == kDefaultPay ? db::Currency{1660} : regional::toCurrency(text);
    });

    stationNumber = 1;
    readNumber(kStationNumberSetting, "1", stationNumber, regional::toInteger);
}

namespace {
QString g_openTrouble;
}  // namespace

const QString& databaseOpenTrouble() { return g_openTrouble; }

void openDatabase() {
    g_openTrouble.clear();
    try {
        mainDb = db::Database();
        mainWorkspace = db::Workspace();
        mainWorkspace = db::Workspace::defaultWorkspace();
        mainDb = mainWorkspace.openDatabase(databasePath);
    } catch (const db::DbError& error) {
        // No usable file: start-up asks for a configuration, and says why
        // when the file itself is the trouble.
        // (A file that is no database at all is not called damaged.)
        const FileTrouble trouble = fileTroubleOf(error);
        if ((trouble == FileTrouble::Damaged && error.number() != db::kErrNotADatabase) ||
            trouble == FileTrouble::HardLinked)
            g_openTrouble = fileTroubleText(error);
        mainDb = db::Database();
        databasePath.clear();
    } catch (...) {
        mainDb = db::Database();
        databasePath.clear();
    }

    // Older files lack SPECS or indexes; any failure leaves the file as it is.
    if (mainDb.isOpen()) upgradeDatabase(databasePath);
}
