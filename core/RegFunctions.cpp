/*
 * Reads and writes per-user text settings under a key path built from settingsAppKey and an
 * optional section. The named-section overloads and the SettingKey overloads both end in
 * regReadString and regWriteString, which turn store exceptions into false; a failed read yields
 * the caller's default. migrateSettings copies a fixed list of settings from the older store,
 * skipping empty ones, and then deletes the old application's entry.
 */
#include "core/RegFunctions.h"

#include <exception>

#include "platform/settings/OldSettingsStore.h"
#include "platform/settings/RegistryStore.h"

// Set through setSettingsKey; every key path depends on it, so it must be set before any setting
// is read or saved.
QString settingsAppKey;

namespace {

// The store hands out at most this many bytes of a value; a longer value
// counts as unreadable.
constexpr qsizetype kReadLimit = 1000;

QString keyPathFor(const QString& section) {
    QString path = QStringLiteral("Software\\MBK\\") + settingsAppKey;
    // An empty section addresses the application key itself.
    if (!section.isEmpty()) path += QLatin1Char('\\') + section;
    return path;
}

// Only spaces are removed from the ends; tabs and line breaks stay, unlike with QString::trimmed.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

void setSettingsKey(const QString& appKey) { settingsAppKey = appKey; }

QString getRegSetting(const QString& section, const QString& key, const QString& defaultValue) {
    QString value;
    if (regReadString(RegRoot::CurrentUser, keyPathFor(section), key, value)) return value;
    return defaultValue;
}

void saveRegSetting(const QString& section, const QString& key, const QString& value) {
    // A failed write is deliberately silent.
    regWriteString(RegRoot::CurrentUser, keyPathFor(section), key, value);
}

QString getRegSetting(const SettingKey& setting, const QString& defaultValue) {
    return getRegSetting(QString::fromLatin1(setting.section), QString::fromLatin1(setting.name),
                         defaultValue);
}

void saveRegSetting(const SettingKey& setting, const QString& value) {
    saveRegSetting(QString::fromLatin1(setting.section), QString::fromLatin1(setting.name), value);
}

bool regReadString(RegRoot root, const QString& keyPath, const QString& valueName, QString& out) {
    try {
        const std::optional<QString> data = settings::RegistryStore().readValue(keyPath, valueName);
        if (!data) return false;
        // The limit is counted in UTF-8 bytes, so a value of 400 three-byte characters (1200
        // bytes) reads as not set.
        if (data->toUtf8().size() > kReadLimit) return false;
        QString text = *data;
        // Embedded NUL characters become spaces before trimming, so trailing NULs are trimmed away
        // as well.
        text.replace(QChar(0), QLatin1Char(' '));
        out = trimBlanks(text);
        return true;
    } catch (const std::exception&) {
        return false;  // an unreadable store reads as not set
    }
}

bool regWriteString(RegRoot root, const QString& keyPath, const QString& valueName,
                    const QString& text) {
    try {
        return settings::RegistryStore().writeValue(keyPath, valueName, text);
    } catch (const std::exception&) {
        return false;  // the caller decides whether a failed write matters
    }
}

void migrateSettings() {
    static constexpr SettingKey kMoved[] = {
        kCompanySetting,   kDatabaseSetting,   kDayLengthSetting,     kPaySetting,
        kWeekStartSetting, kMonthStartSetting, kStationNumberSetting, kSupervisorPasswordSetting,
    };
    const QString application = QStringLiteral("TWK");
    settings::OldSettingsStore oldStore;
    for (const auto& setting : kMoved) {
        const QString value = oldStore.getSetting(application, QString::fromLatin1(setting.section),
                                                  QString::fromLatin1(setting.name), QString());
        // An empty old value is not copied, so it cannot overwrite a value already in this store.
        if (!value.isEmpty()) saveRegSetting(setting, value);
    }
    // Normally the application is simply no longer there.
    oldStore.deleteApplication(application);
}
