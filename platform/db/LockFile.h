#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <QString>

namespace db {

// Record locks as byte-range locks on the database file itself, far above
// every byte SQLite locks, taken on an open file description of their own
// (F_OFD_SETLK): they conflict with every other description of the file, in
// this process or another, and vanish with the process. Since the bytes live
// in the database file, every name of the file (a symbolic or hard link)
// reaches the same locks, and there is no second file to delete, replace or
// create with the wrong permissions.
//
// Closing any descriptor of the database file would drop the POSIX locks of
// the whole process on it, SQLite's own and those of a connection this layer
// does not know, so descriptions are kept open for the life of the process
// and handed on; only those of a deleted file are closed once unused.
//
// Locks taken again through the same description are counted, byte by byte.
class LockFile {
public:
    struct Range {
        std::int64_t first = 0;
        std::int64_t last = 0;  // inclusive
    };

    explicit LockFile(const QString& databasePath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // One byte per row of a table.
    static std::int64_t offsetFor(const QString& table, std::int64_t rowid);
    // The bytes of every row of a table, and the byte of one row in them.
    static Range tableRange(const QString& table);
    static std::int64_t offsetIn(Range table, std::int64_t rowid) {
        return table.first | (rowid & (table.last - table.first));
    }

    // False when another description holds the byte; throws DbError when the
    // database file cannot carry locks (for instance, it is read-only here).
    bool tryLock(std::int64_t offset) { return tryLockRange({offset, offset}); }
    void unlock(std::int64_t offset) { unlockRange({offset, offset}); }
    bool tryLockRange(Range range);
    void unlockRange(Range range);
    bool holds(std::int64_t offset) const;

    // Locks every byte of `offsets` (sorted, unique) in at most `maxRanges`
    // ranges: the bytes between them are locked too unless another
    // description holds them. False, holding nothing new, when another
    // description holds one of `offsets`; else `taken` lists what to unlock.
    bool tryLockAll(const std::vector<std::int64_t>& offsets, std::size_t maxRanges,
                    std::vector<Range>& taken);

    // The ranges within `range` that other descriptions hold (at most `limit`).
    std::vector<Range> heldByOthers(Range range, std::size_t limit = 1024) const;

    // Whether locks can be taken: a file that could not be written when this
    // was made has a read-only description, which takes none.
    bool writable() const { return m_fd >= 0 && m_writable; }
    bool holdsAny() const { return !m_held.empty(); }

private:
    bool kernelLock(Range range, short type);
    bool conflictIn(Range range, Range& conflict) const;
    void splitAt(std::int64_t offset);
    [[noreturn]] void fail(const char* what, int error) const;

    QString m_path;
    int m_fd = -1;
    int m_openError = 0;
    bool m_writable = false;
    std::pair<std::uint64_t, std::uint64_t> m_identity{};  // device and inode
    // Held ranges, disjoint, by first byte: last byte and count.
    std::map<std::int64_t, std::pair<std::int64_t, int>> m_held;
};

}  // namespace db
