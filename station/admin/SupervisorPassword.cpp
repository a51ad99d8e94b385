#include "station/admin/SupervisorPassword.h"

#include "core/PasswordDigest.h"
#include "core/RegFunctions.h"

namespace station {

void storeSupervisorPassword(const QString& password) {
    // An empty digest (no random salt to be had) would read as no password;
    // the old password then stays.
    const QString digest = makePasswordDigest(password);
    if (!digest.isEmpty()) saveRegSetting(kSupervisorPasswordSetting, digest);
}

void clearSupervisorPassword() { saveRegSetting(kSupervisorPasswordSetting, QString()); }

}  // namespace station
