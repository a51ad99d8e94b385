#pragma once

#include <optional>

#include <QString>

namespace settings {

// Named text values under key paths, in place of HKEY_CURRENT_USER: each
// key path is a section of registry.ini, each value an entry, e.g.
//   [Software\MBK\TWK\Config]
//   data=/srv/plant/default.twk
// Key paths and value names are compared without regard to letter case.
class RegistryStore {
public:
    RegistryStore();  // the user's registry.ini, as the environment names it now
    explicit RegistryStore(QString filePath);

    const QString& filePath() const { return m_filePath; }

    // Empty when the key path or the value does not exist, or the file is
    // missing, unreadable or not text.
    std::optional<QString> readValue(const QString& keyPath, const QString& name) const;

    // Creates the key path when missing; replaces a value of the same name
    // whatever its letter case (the name keeps its first spelling). False
    // when the key path or name cannot be stored (empty, control characters,
    // blanks at either end, an empty part of the path, "=" in a name) or
    // the file cannot be written.
    bool writeValue(const QString& keyPath, const QString& name, const QString& value);

    static bool isValidKeyPath(const QString& keyPath);

private:
    QString m_filePath;
};

}  // namespace settings
