#pragma once

#include <QString>

namespace db {

// Whether two paths name one file: the same device and inode, so another
// spelling, a symbolic or hard link, or a second mount of it counts. False
// when either path names nothing.
bool sameFile(const QString& first, const QString& second);

}  // namespace db
