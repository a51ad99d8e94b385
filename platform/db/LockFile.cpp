#include "platform/db/LockFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "platform/db/DbError.h"

namespace db {

LockFile::LockFile(const QString& databasePath) : m_path(pathFor(databasePath)) {
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) m_openError = errno;
}

LockFile::~LockFile() {
    if (m_fd >= 0) ::close(m_fd);  // drops every lock of this description
}

QString LockFile::pathFor(const QString& databasePath) {
    return databasePath + QStringLiteral(".lck");
}

std::int64_t LockFile::offsetFor(const QString& table, std::int64_t rowid) {
    // FNV-1a over the upper-cased name, folded to 16 bits: stable across
    // processes and builds, so every program computes the same byte.
    const QByteArray name = table.toUpper().toUtf8();
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const std::uint64_t table16 = (hash >> 16) ^ (hash & 0xffffu);
    return static_cast<std::int64_t>((table16 << 40) |
                                     (static_cast<std::uint64_t>(rowid) & ((1ull << 40) - 1)));
}

bool LockFile::setLock(std::int64_t offset, short type) {
    if (m_fd < 0) {
        throw DbError(kErrGeneral,
                      QStringLiteral("Cannot open the lock file '%1': %2")
                          .arg(m_path, QString::fromLocal8Bit(std::strerror(m_openError))));
    }
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = 1;
    lock.l_pid = 0;
    if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    throw DbError(kErrGeneral, QStringLiteral("Cannot lock a row in '%1': %2")
                                   .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
}

bool LockFile::tryLock(std::int64_t offset) {
    auto it = m_counts.find(offset);
    if (it != m_counts.end()) {
        ++it->second;
        return true;
    }
    if (!setLock(offset, F_WRLCK)) return false;
    m_counts.emplace(offset, 1);
    return true;
}

void LockFile::unlock(std::int64_t offset) {
    auto it = m_counts.find(offset);
    if (it == m_counts.end()) return;
    if (--it->second > 0) return;
    m_counts.erase(it);
    try {
        setLock(offset, F_UNLCK);
    } catch (const DbError&) {
        // Unlocking a byte we hold cannot fail in practice; the lock goes with the fd anyway.
    }
}

}  // namespace db
