#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// Whether a finished file may take the place of one that has its name.
enum class Replace { Allowed, Refused };

// A free hidden name beside `target`, ".<name>.<six letters>" in its folder,
// encoded for the file system. It never ends in the target's own extension.
QByteArray hiddenNameBeside(const QString& target);

// Gives the file `from` the name `to` in one step. Refused: fails with
// EEXIST when something has that name (a no-replace rename, or a link and
// an unlink where the file system has none). Returns 0 or the errno value.
int placeFile(const QByteArray& from, const QByteArray& to, Replace replace);

// Puts a folder's entries on disk. Once a rename is done the new file is
// complete; a folder that cannot be synced only weakens what survives a
// power cut, so it is no failure.
void syncFolder(const QByteArray& folder);

}  // namespace files
