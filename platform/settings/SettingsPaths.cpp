/*
 * Builds the per-user settings paths from the environment on each call, so a changed
 * XDG_CONFIG_HOME or HOME is seen at once.
 */
#include "platform/settings/SettingsPaths.h"

#include <QDir>

namespace settings {

QString configFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/MBK");
}

// Both files share one folder, e.g. $HOME/.config/MBK/registry.ini.
QString registryFilePath() { return configFolder() + QStringLiteral("/registry.ini"); }

QString oldSettingsFilePath() { return configFolder() + QStringLiteral("/oldsettings.ini"); }

}  // namespace settings
