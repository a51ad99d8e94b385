/*
 * Stores values in one settings file whose section names are backslash-separated key paths. Each
 * call opens the file anew: readValue reads without a lock, and writeValue goes through the locked
 * read-modify-write, where setValue replaces or adds the entry.
 */
#include "platform/settings/RegistryStore.h"

#include <QStringList>

#include "platform/settings/IniDocument.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsPaths.h"

namespace settings {

RegistryStore::RegistryStore() : m_filePath(registryFilePath()) {}

RegistryStore::RegistryStore(QString filePath) : m_filePath(std::move(filePath)) {}

// Beyond the section-name rules, no part between backslashes may be empty, so a leading, trailing
// or doubled backslash is rejected.
bool RegistryStore::isValidKeyPath(const QString& keyPath) {
    if (!IniDocument::isValidSectionName(keyPath)) return false;
    for (const QString& part : keyPath.split(QLatin1Char('\\'))) {
        if (part.isEmpty()) return false;
    }
    return true;
}

// An invalid path or any read status other than Ok gives no value, exactly as a missing entry
// does.
std::optional<QString> RegistryStore::readValue(const QString& keyPath, const QString& name) const {
    if (!isValidKeyPath(keyPath)) return std::nullopt;
    IniDocument document;
    if (IniFile(m_filePath).read(document) != IniFile::ReadStatus::Ok) return std::nullopt;
    return document.value(keyPath, name);
}

bool RegistryStore::writeValue(const QString& keyPath, const QString& name, const QString& value) {
    // The edit always returns true, so a valid name and path always lead to a write attempt.
    if (!isValidKeyPath(keyPath) || !IniDocument::isValidEntryName(name)) return false;
    return IniFile(m_filePath).update([&](IniDocument& document) {
        document.setValue(keyPath, name, value);
        return true;
    });
}

}  // namespace settings
