#pragma once

#include <cstdint>
#include <unordered_map>

#include <QString>

namespace db {

// Record locks as byte-range locks on the file beside the database, taken on
// an open file description of its own (F_OFD_SETLK): they conflict with every
// other description of the file, in this process or another, and vanish with
// the process. Locks taken again through the same description are counted.
class LockFile {
public:
    explicit LockFile(const QString& databasePath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static QString pathFor(const QString& databasePath);
    // One byte per row of a table.
    static std::int64_t offsetFor(const QString& table, std::int64_t rowid);

    // False when another description holds the byte; throws DbError when the
    // lock file cannot be used.
    bool tryLock(std::int64_t offset);
    void unlock(std::int64_t offset);
    bool holds(std::int64_t offset) const { return m_counts.count(offset) != 0; }

private:
    bool setLock(std::int64_t offset, short type);

    QString m_path;
    int m_fd = -1;
    int m_openError = 0;
    std::unordered_map<std::int64_t, int> m_counts;
};

}  // namespace db
