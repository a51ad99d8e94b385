#pragma once

#include <QByteArray>
#include <QString>

#include "tests/support/TempDir.h"

namespace support {

// A private settings store: HOME and XDG_CONFIG_HOME point into a temporary
// folder while it lives (restored afterwards). Needs nothing of core, so the
// settings layer's own tests use it too.
class SettingsSandbox {
public:
    SettingsSandbox();
    ~SettingsSandbox();
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    QString configDir() const;        // $XDG_CONFIG_HOME
    QString settingsFile() const;     // .../MBK/registry.ini
    QString oldSettingsFile() const;  // .../MBK/oldsettings.ini
    bool settingsFileExists() const;

private:
    TempDir m_dir;
    QByteArray m_oldHome, m_oldXdg;
    bool m_hadHome, m_hadXdg;
};

}  // namespace support
