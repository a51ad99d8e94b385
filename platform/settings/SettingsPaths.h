#pragma once

#include <QString>

namespace settings {

// ${XDG_CONFIG_HOME:-$HOME/.config}/MBK, read afresh on every call.
QString configFolder();
// The per-user store in place of HKEY_CURRENT_USER.
QString registryFilePath();
// The older per-application store, read and removed by the migration.
QString oldSettingsFilePath();

}  // namespace settings
