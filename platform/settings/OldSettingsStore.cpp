/*
 * Reads values from, and deletes applications in, the older store, where each application's
 * sections are named "<application>\<section>" in one settings file. getSetting reads the file on
 * each call and falls back to the default on any problem; deleteApplication first checks the file
 * reads as Ok, then removes the matching sections under the update lock.
 */
#include "platform/settings/OldSettingsStore.h"

#include "platform/settings/IniDocument.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsPaths.h"

namespace settings {

OldSettingsStore::OldSettingsStore() : m_filePath(oldSettingsFilePath()) {}

OldSettingsStore::OldSettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString OldSettingsStore::getSetting(const QString& application, const QString& section,
                                     const QString& key, const QString& defaultValue) const {
    // An empty application or section returns the default without reading the file.
    if (application.isEmpty() || section.isEmpty()) return defaultValue;
    IniDocument document;
    if (IniFile(m_filePath).read(document) != IniFile::ReadStatus::Ok) return defaultValue;
    return document.value(application + QLatin1Char('\\') + section, key).value_or(defaultValue);
}

bool OldSettingsStore::deleteApplication(const QString& application) {
    if (application.isEmpty()) return false;
    IniFile file(m_filePath);
    IniDocument probe;
    // Nothing to delete: leave no folder or lock file behind.
    if (file.read(probe) != IniFile::ReadStatus::Ok) return false;

    const QString prefix = application + QLatin1Char('\\');
    return file.update([&](IniDocument& document) {
        // Matches the application's bare section as well as each "<application>\..." one, without
        // regard to case; the edit returns false, writing nothing, when none matched.
        return document.removeSections([&](const QString& section) {
            return section.compare(application, Qt::CaseInsensitive) == 0 ||
                   section.startsWith(prefix, Qt::CaseInsensitive);
        }) > 0;
    });
}

}  // namespace settings
