/*
 * Points HOME and XDG_CONFIG_HOME into a temporary folder for the object's lifetime, then puts
 * them back exactly as they were, unset included.
 */
#include "tests/support/SettingsSandbox.h"

#include <QDir>
#include <QFile>

namespace support {

// The old values are captured here, before the body changes them. The "had" flags keep an unset
// variable apart from one set to an empty value.
SettingsSandbox::SettingsSandbox()
    : m_oldHome(qgetenv("HOME")),
      m_oldXdg(qgetenv("XDG_CONFIG_HOME")),
      m_hadHome(qEnvironmentVariableIsSet("HOME")),
      m_hadXdg(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    QDir().mkpath(configDir());
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir()));
}

SettingsSandbox::~SettingsSandbox() {
    if (m_hadHome)
        qputenv("HOME", m_oldHome);
    else
        qunsetenv("HOME");
    if (m_hadXdg)
        qputenv("XDG_CONFIG_HOME", m_oldXdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString SettingsSandbox::configDir() const { return m_dir.file(".config"); }
QString SettingsSandbox::settingsFile() const { return configDir() + "/MBK/registry.ini"; }
QString SettingsSandbox::oldSettingsFile() const { return configDir() + "/MBK/oldsettings.ini"; }
bool SettingsSandbox::settingsFileExists() const { return QFile::exists(settingsFile()); }

}  // namespace support
