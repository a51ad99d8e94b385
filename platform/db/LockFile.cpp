/*
 * Keeps row locks as POSIX open-file-description byte-range locks on the database file itself, in
 * an area far above SQLite's lock bytes. Each table hashes to a 16-bit block and each row id picks
 * one byte in it. A LockFile takes its descriptor from a process-wide pool, reusing a spare
 * description of the same file when there is one. When destroyed, it unlocks the whole area and
 * returns the descriptor to the pool. m_held counts how often this object holds each byte, so the
 * kernel is called only for bytes newly taken or finally freed. tryLockAll merges row offsets into
 * a bounded number of ranges and either takes all of them or releases what it took.
 */
#include "platform/db/LockFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/db/DbError.h"

namespace db {

namespace {

// Far above SQLite's own lock bytes (at 1 GiB) and every page a file can have.
constexpr std::int64_t kLockArea = std::int64_t{1} << 61;
// offsetFor keeps only the low 40 bits of a row id as its byte within the table's block and drops
// any higher bits.
constexpr std::int64_t kRowMask = (std::int64_t{1} << 40) - 1;

using Identity = std::pair<std::uint64_t, std::uint64_t>;

// Open descriptions of database files that no LockFile uses at the moment.
// They stay open for the life of the process: closing any descriptor of a
// file drops every POSIX lock this process holds on it, SQLite's included,
// also those of a connection that is not ours. Only the descriptions of a
// file that no longer has a name are closed, once unused: nobody can open
// that file again.
struct DescriptionPool {
    // A descriptor that no LockFile is using, and whether it was opened for writing.
    struct Spare {
        int fd;
        bool writable;
    };
    // users counts the live LockFile objects holding a description of this file; closeNameless
    // drops an entry only while that count is zero.
    struct Entry {
        std::vector<Spare> spare;
        int users = 0;
    };
    std::mutex mutex;
    std::map<Identity, Entry> entries;
};

DescriptionPool& pool() {
    // Allocated and never deleted, so a LockFile destroyed during static destruction still finds
    // the pool.
    static DescriptionPool* instance = new DescriptionPool;  // outlives static destruction
    return *instance;
}

// Device and inode name the file itself, so two paths to the same file share one pool entry.
Identity identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// A link count of zero means the file was unlinked while still open.
bool nameless(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_nlink == 0;
}

// Closes the unused descriptions of files deleted since. The pool's mutex is held.
void closeNameless(DescriptionPool& descriptions) {
    for (auto it = descriptions.entries.begin(); it != descriptions.entries.end();) {
        DescriptionPool::Entry& entry = it->second;
        // The first spare decides for the whole entry; an entry with neither users nor spares is
        // simply removed.
        if (entry.users == 0 && (entry.spare.empty() || nameless(entry.spare.front().fd))) {
            for (const DescriptionPool::Spare& spare : entry.spare) ::close(spare.fd);
            it = descriptions.entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::int64_t tableBase(const QString& table) {
    // FNV-1a over the upper-cased name, folded to 16 bits: stable across
    // processes and builds, so every program computes the same byte.
    const QByteArray name = table.toUpper().toUtf8();
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The two 16-bit halves of the hash are XORed, giving 0..65535. Shifted by 40, this fills bits
    // 40 to 55 beneath the bit-61 flag, so each table block spans 2^40 bytes. Two names whose
    // folded hashes match share one block.
    const std::int64_t table16 = static_cast<std::int64_t>((hash >> 16) ^ (hash & 0xffffu));
    return kLockArea | (table16 << 40);
}

}  // namespace

// A failed open does not throw here: errno goes to m_openError and m_fd stays negative, so the
// error surfaces at the first lock attempt, through fail.
LockFile::LockFile(const QString& databasePath) : m_path(databasePath) {
    const QByteArray encoded = QFile::encodeName(databasePath);
    DescriptionPool& descriptions = pool();
    struct stat st {};
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // A spare description taken from the pool: a writable one first; a
    // read-only one, made while the file could not be written, only when
    // the file still cannot be written.
    const auto takeSpare = [&](bool writable) {
        // The path is looked up by identity under the pool's mutex, and spares of files deleted
        // since are closed first.
        if (::stat(encoded.constData(), &st) != 0) return false;
        std::lock_guard<std::mutex> guard(descriptions.mutex);
        closeNameless(descriptions);
        auto it = descriptions.entries.find(identityOf(st));
        if (it == descriptions.entries.end()) return false;
        std::vector<DescriptionPool::Spare>& spare = it->second.spare;
        const auto found = std::find_if(spare.begin(), spare.end(), [&](const auto& candidate) {
            return candidate.writable == writable;
        });
        if (found == spare.end()) return false;
        m_fd = found->fd;
        m_writable = found->writable;
        spare.erase(found);
        // Counting the taken description as a user keeps closeNameless from erasing the entry
        // while this object lives.
        ++it->second.users;
        m_identity = it->first;
        return true;
    };
    if (takeSpare(true)) return;
    m_fd = ::open(encoded.constData(), O_RDWR | flags);
    m_writable = m_fd >= 0;
    // Only permission and read-only-filesystem errors fall back to a read-only descriptor; it can
    // probe for conflicts but cannot take write locks, which kernelLock refuses with kErrReadOnly.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        if (takeSpare(false)) return;
        m_fd = ::open(encoded.constData(), O_RDONLY | flags);
    }
    if (m_fd < 0) {
        m_openError = errno;
        return;
    }
    if (::fstat(m_fd, &st) != 0) {
        // Never closed: closing it could drop SQLite's locks on the file.
        m_openError = errno;
        m_fd = -1;
        return;
    }
    m_identity = identityOf(st);
    std::lock_guard<std::mutex> guard(descriptions.mutex);
    // operator[] creates the entry when this is the first description of the file in the pool.
    ++descriptions.entries[m_identity].users;
}

// One F_UNLCK from kLockArea with length 0 (to the end) frees every row byte this description
// holds. The descriptor is then parked as a spare and not closed, because closing it would drop
// all of this process's POSIX locks on the file.
LockFile::~LockFile() {
    if (m_fd < 0) return;
    struct flock all {};
    all.l_type = F_UNLCK;
    all.l_whence = SEEK_SET;
    all.l_start = kLockArea;
    all.l_len = 0;  // to the end
    ::fcntl(m_fd, F_OFD_SETLK, &all);
    DescriptionPool& descriptions = pool();
    std::lock_guard<std::mutex> guard(descriptions.mutex);
    DescriptionPool::Entry& entry = descriptions.entries[m_identity];
    entry.spare.push_back({m_fd, m_writable});
    --entry.users;
    closeNameless(descriptions);
}

// For example, row id 5 in a table whose folded hash is 0x1234 gives 2^61 | 0x1234 << 40 | 5.
std::int64_t LockFile::offsetFor(const QString& table, std::int64_t rowid) {
    return tableBase(table) | (rowid & kRowMask);
}

// Covers the table's whole block, from the byte of row 0 to the byte of the largest masked row id.
LockFile::Range LockFile::tableRange(const QString& table) {
    const std::int64_t base = tableBase(table);
    return {base, base | kRowMask};
}

// EBADF, or error 0 on a read-only description (a write lock asked of it), becomes kErrReadOnly;
// any other errno becomes kErrGeneral with its strerror text.
void LockFile::fail(const char* what, int error) const {
    if (error == EBADF || (error == 0 && !m_writable))
        throw DbError(
            kErrReadOnly,
            QStringLiteral("Cannot update. Database or object is read-only ('%1').").arg(m_path));
    throw DbError(kErrGeneral, QStringLiteral("Cannot %1 a row of '%2': %3")
                                   .arg(QLatin1String(what), m_path,
                                        QString::fromLocal8Bit(std::strerror(error))));
}

// Uses non-blocking F_OFD_SETLK over the inclusive range, so l_len is last - first + 1. It returns
// true when the lock is taken or released and false when another description holds a conflicting
// lock; any other error throws.
bool LockFile::kernelLock(Range range, short type) {
    if (m_fd < 0) fail("lock", m_openError);
    if (type == F_WRLCK && !m_writable) fail("lock", 0);
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = range.first;
    lock.l_len = range.last - range.first + 1;
    if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    fail("lock", errno);
}

// Asks the kernel for one lock held by another description that would block a write lock on range,
// and clips it to range. For example, a lock at 100 of length 10 probed with 105..200 gives
// 105..109, and length 0 runs to range.last. It returns false when there is no such lock, when
// fcntl fails, or when there is no descriptor.
bool LockFile::conflictIn(Range range, Range& conflict) const {
    if (m_fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = range.first;
    probe.l_len = range.last - range.first + 1;
    if (::fcntl(m_fd, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return false;
    conflict.first = std::max<std::int64_t>(probe.l_start, range.first);
    conflict.last = probe.l_len == 0
                        ? range.last
                        : std::min<std::int64_t>(probe.l_start + probe.l_len - 1, range.last);
    return true;
}

// m_held maps each held range's first byte to its last byte and a count, with the ranges disjoint.
// This cuts the range containing offset so that offset starts an entry of its own, both halves
// keeping the count; for example, 10→(20,1) split at 15 becomes 10→(14,1) and 15→(20,1).
void LockFile::splitAt(std::int64_t offset) {
    auto it = m_held.upper_bound(offset);
    if (it == m_held.begin()) return;
    --it;
    auto& [last, count] = it->second;
    if (it->first < offset && offset <= last) {
        m_held.emplace(offset, std::make_pair(last, count));
        last = offset - 1;
    }
}

bool LockFile::holds(std::int64_t offset) const {
    auto it = m_held.upper_bound(offset);
    if (it == m_held.begin()) return false;
    --it;
    return offset <= it->second.first;
}

bool LockFile::tryLockRange(Range range) {
    // The parts not held yet need the kernel; the rest only count once more.
    std::vector<Range> holes;
    std::int64_t pos = range.first;
    auto it = m_held.upper_bound(range.first);
    // When range.first falls inside a held entry, the scan starts just past that entry's end.
    if (it != m_held.begin()) pos = std::max(pos, std::prev(it)->second.first + 1);
    // For example, with 10→(20,1) held and range 5..25, the holes are 5..9 and 21..25. Afterwards
    // the map is 5→(9,1), 10→(20,2), 21→(25,1).
    for (; pos <= range.last; ++it) {
        if (it == m_held.end() || it->first > range.last) {
            holes.push_back({pos, range.last});
            break;
        }
        if (it->first > pos) holes.push_back({pos, it->first - 1});
        pos = std::max(pos, it->second.first + 1);
    }
    std::size_t locked = 0;
    // All or nothing: when a hole is refused or kernelLock throws, the holes already locked are
    // unlocked before returning false or rethrowing.
    try {
        for (; locked < holes.size(); ++locked) {
            if (!kernelLock(holes[locked], F_WRLCK)) break;
        }
    } catch (...) {
        for (std::size_t i = 0; i < locked; ++i) kernelLock(holes[i], F_UNLCK);
        throw;
    }
    if (locked < holes.size()) {
        for (std::size_t i = 0; i < locked; ++i) kernelLock(holes[i], F_UNLCK);
        return false;
    }
    // Splitting at both ends leaves exactly the entries inside range to have their counts raised;
    // the holes then join as new entries with count 1.
    splitAt(range.first);
    splitAt(range.last + 1);
    for (auto seg = m_held.lower_bound(range.first);
         seg != m_held.end() && seg->first <= range.last; ++seg)
        ++seg->second.second;
    for (const Range& hole : holes) m_held.emplace(hole.first, std::make_pair(hole.last, 1));
    return true;
}

// Lowers the count of each byte in range. Entries that reach zero are erased, and adjacent ones
// are merged, so the kernel is called once per contiguous freed run.
void LockFile::unlockRange(Range range) {
    splitAt(range.first);
    splitAt(range.last + 1);
    std::vector<Range> freed;
    for (auto seg = m_held.lower_bound(range.first);
         seg != m_held.end() && seg->first <= range.last;) {
        if (--seg->second.second > 0) {
            ++seg;
            continue;
        }
        if (!freed.empty() && freed.back().last + 1 == seg->first)
            freed.back().last = seg->second.first;
        else
            freed.push_back({seg->first, seg->second.first});
        seg = m_held.erase(seg);
    }
    for (const Range& part : freed) {
        try {
            kernelLock(part, F_UNLCK);
        } catch (const DbError&) {
            // Unlocking a byte we hold cannot fail in practice; the lock goes with the description.
        }
    }
}

// offsets must be ascending: runs are built from neighbours that are one apart, and the
// lower_bound and upper_bound lookups below rely on the order.
bool LockFile::tryLockAll(const std::vector<std::int64_t>& offsets, std::size_t maxRanges,
                          std::vector<Range>& taken) {
    taken.clear();
    if (offsets.empty()) return true;
    std::vector<Range> runs;
    for (std::int64_t offset : offsets) {
        if (!runs.empty() && runs.back().last + 1 == offset)
            runs.back().last = offset;
        else
            runs.push_back({offset, offset});
    }
    std::vector<Range> work;
    // A maxRanges of 0 acts as 1.
    if (runs.size() <= std::max<std::size_t>(maxRanges, 1)) {
        work = runs;
    } else {
        // Keep the widest gaps apart (and tables always apart); lock the rest through.
        std::vector<std::int64_t> gaps(runs.size() - 1);
        for (std::size_t i = 0; i + 1 < runs.size(); ++i)
            gaps[i] = runs[i + 1].first - runs[i].last;
        std::vector<std::int64_t> widest = gaps;
        const std::size_t keep = std::max<std::size_t>(maxRanges, 2) - 1;
        std::nth_element(widest.begin(), widest.begin() + (keep - 1), widest.end(),
                         std::greater<>());
        const std::int64_t threshold = widest[keep - 1];
        std::size_t kept = 0;
        work.push_back(runs.front());
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            // Bits from 40 up identify the table block, so runs of different tables are never
            // joined.
            const bool newTable = (runs[i + 1].first >> 40) != (runs[i].last >> 40);
            if (newTable || (gaps[i] > threshold) || (gaps[i] == threshold && kept < keep)) {
                if (!newTable) ++kept;
                work.push_back(runs[i + 1]);
            } else {
                work.back().last = runs[i + 1].last;
            }
        }
    }
    // Reversed so that popping from the back takes the ranges in ascending order.
    std::reverse(work.begin(), work.end());
    auto releaseTaken = [&] {
        for (const Range& range : taken) unlockRange(range);
        taken.clear();
    };
    // A refused range may show no conflict when its holder let go between the two calls. Such
    // retries are limited to 100 across the whole call.
    int retries = 0;
    try {
        while (!work.empty()) {
            const Range range = work.back();
            work.pop_back();
            if (tryLockRange(range)) {
                taken.push_back(range);
                continue;
            }
            Range conflict;
            if (!conflictIn(range, conflict)) {
                // Let go in the meantime: try the same range again.
                if (++retries > 100) {
                    releaseTaken();
                    return false;
                }
                work.push_back(range);
                continue;
            }
            // A conflict covering a requested offset means that row really is held, so everything
            // is released. Otherwise the conflict lies in merged-in bytes, and the range is split
            // around it. For example, with range 1..5, offsets {1,5} and byte 3 held elsewhere,
            // 1..1 and 5..5 are retried.
            auto mine = std::lower_bound(offsets.begin(), offsets.end(), conflict.first);
            if (mine != offsets.end() && *mine <= conflict.last) {
                releaseTaken();
                return false;
            }
            // Someone holds a byte between ours: lock around it.
            if (mine != offsets.begin() && *std::prev(mine) >= range.first &&
                conflict.first > range.first)
                work.push_back({range.first, *std::prev(mine)});
            auto after = std::upper_bound(offsets.begin(), offsets.end(), conflict.last);
            if (after != offsets.end() && *after <= range.last)
                work.push_back({*after, range.last});
        }
    } catch (...) {
        releaseTaken();
        throw;
    }
    // On success, taken lists the ranges locked, each to be released through unlockRange.
    return true;
}

// Each conflictIn probe reports a single lock, so the parts on both sides of each find are probed
// again until nothing is left or limit ranges are found. The results are sorted by first byte.
std::vector<LockFile::Range> LockFile::heldByOthers(Range range, std::size_t limit) const {
    std::vector<Range> held;
    std::vector<Range> todo{range};
    while (!todo.empty() && held.size() < limit) {
        const Range part = todo.back();
        todo.pop_back();
        Range conflict;
        if (!conflictIn(part, conflict)) continue;
        held.push_back(conflict);
        if (conflict.first > part.first) todo.push_back({part.first, conflict.first - 1});
        if (conflict.last < part.last) todo.push_back({conflict.last + 1, part.last});
    }
    std::sort(held.begin(), held.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    return held;
}

}  // namespace db
