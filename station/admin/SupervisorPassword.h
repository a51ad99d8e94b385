#pragma once

#include <QString>

namespace station {

// The station programs' supervisor password, kept in the setting
// Config/Super: empty when none is set, otherwise a password digest
// (core/PasswordDigest.h) or a password in the older plain form.

// Stores the digest of the password, with a fresh salt.
void storeSupervisorPassword(const QString& password);
// Removes the password: afterwards only an empty entry is accepted.
void clearSupervisorPassword();

}  // namespace station
