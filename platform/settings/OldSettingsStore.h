#pragma once

#include <QString>

namespace settings {

// The older per-application store: sections "<application>\<section>" of
// oldsettings.ini, e.g. [TWK\Config]. Only read and removed, by the
// migration into the registry store.
class OldSettingsStore {
public:
    OldSettingsStore();  // the user's oldsettings.ini, as the environment names it now
    explicit OldSettingsStore(QString filePath);

    const QString& filePath() const { return m_filePath; }

    // The stored value as it is, or the default when it is missing or the
    // file is missing, unreadable or not text.
    QString getSetting(const QString& application, const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // Removes every section of the application; the file goes when nothing
    // else is left in it. False when the application is not there or the
    // file cannot be changed.
    bool deleteApplication(const QString& application);

private:
    QString m_filePath;
};

}  // namespace settings
