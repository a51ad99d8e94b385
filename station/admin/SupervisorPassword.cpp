#include "station/admin/SupervisorPassword.h"

#include "core/PasswordDigest.h"
#include "core/RegFunctions.h"

void storeSupervisorPassword(const QString& password) {
    saveRegSetting("Config", "Super", makePasswordDigest(password));
}

void clearSupervisorPassword() { saveRegSetting("Config", "Super", QString()); }
