/*
 * Compares two paths with stat(): each name is encoded to local file-name bytes, and a match needs
 * equal device and inode numbers.
 */
#include "platform/db/SameFile.h"

#include <sys/stat.h>

#include <QFile>

namespace db {

bool sameFile(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty()) return false;
    struct stat a {};
    struct stat b {};
    if (::stat(QFile::encodeName(first).constData(), &a) != 0) return false;
    if (::stat(QFile::encodeName(second).constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace db
