#pragma once

#include <QString>

// The administrator password lives in a side file next to the database file:
// the database path less its last four characters, followed by ".001". The
// file holds one line, the stored entry between double quotes, then CR LF.
// The entry is a password digest (PasswordDigest.h); any other entry is a
// password in the older plain form.

// The side file of a database path; empty when the path has fewer than 5
// characters (then there is no side file).
QString adminPasswordFile(const QString& databaseFile);

struct StoredAdminPassword {
    enum class State {
        None,         // no side file in its folder: the empty password
        Entry,        // the entry read between the quotes
        Damaged,      // a file that is empty, malformed or unreadable
        Unreachable,  // its folder is missing or cannot be read
    };
    State state = State::None;
    // The entry; for a damaged file the first line as read (possibly empty).
    QString entry;
};

StoredAdminPassword readAdminPasswordFile(const QString& sideFile);

// The stored entry of the side file of databasePath; empty when there is none.
QString readAdminPassword();
// Stores the digest of the password as the side file of databasePath. Shows
// "Unable to change password" / "-Invalid Directory" and returns false when
// there is no side file or it cannot be written.
bool writeAdminPassword(const QString& password);
// Deletes the side file of databasePath, if any.
void clearAdminPassword();

// The check of the password prompt against the side file of a database path:
// the typed text less surrounding blanks. A matching entry in the older plain
// form is replaced by its digest form.
//
// Each read of an entry is remembered in the program's settings as a digest
// for that database path (kAdminDigestSection); a side file found missing in
// a folder that can be read forgets it. While the side file cannot be
// reached, the prompt checks the remembered digest, so only a database that
// never had a side file here accepts the empty password.
bool adminPasswordAccepts(const QString& databaseFile, const QString& typed);

// Reads the side file of a database path to remember (or forget) its digest
// as above, without checking anything; for the program's start-up.
void noteAdminPassword(const QString& databaseFile);
