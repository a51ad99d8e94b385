/*
 * Wraps SQLite's default VFS in a pass-through VFS that measures, for one chosen main database
 * file, how long each connection holds a lock, from its first lock above NONE until it is fully
 * released, and keeps the longest hold. install() registers the wrapper as the default, so only
 * connections opened after it are measured. watch() names the file and clears the maximum;
 * longestHoldMs() reads it. Every other call is forwarded unchanged to the real VFS or file. The
 * watched path and the maximum live in one mutex-guarded record shared by all connections and
 * threads.
 */
#include "bench/floor/LockWatch.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>

#include <QFile>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// The path is compared byte for byte with the name xOpen receives, so it must be spelled the same
// way.
struct Watch {
    std::mutex mutex;
    std::string path;
    double longestMs = 0;
};

Watch& state() {
    static Watch watch;
    return watch;
}

// Stays null until install(), and so also marks whether the wrapper is installed.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// SQLite allocates szOsFile bytes for each open file: this wrapper comes first and the real VFS's
// file object directly after it. The base member must be first for the sqlite3_file* casts to
// hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;  // a main database file's, else null
    bool watched;      // the hold under way is of the watched file
    // The highest lock level granted since the last full release; since is when that hold began.
    int level;
    Clock::time_point since;
};

// Files without a name, which are all except main database files, are never watched.
bool isWatched(const char* name) {
    if (!name) return false;
    Watch& watch = state();
    std::lock_guard<std::mutex> guard(watch.mutex);
    return !watch.path.empty() && watch.path == name;
}

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int fileClose(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
int fileRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
// A hold begins only on the step up from NONE, and whether it is watched is decided then, so a
// watch() call during a hold does not change it. The level is kept as a maximum: SHARED then
// RESERVED leaves RESERVED.
int fileLock(sqlite3_file* f, int level) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->real->pMethods->xLock(file->real, level);
    if (rc == SQLITE_OK && file->level == SQLITE_LOCK_NONE && level != SQLITE_LOCK_NONE) {
        file->watched = isWatched(file->name);
        file->since = Clock::now();
    }
    if (rc == SQLITE_OK) file->level = std::max(file->level, level);
    return rc;
}
// Only a release to NONE ends a hold; a step down to SHARED keeps it open. Example: SHARED at 0
// ms, EXCLUSIVE, SHARED at 300 ms, NONE at 800 ms records 800 ms.
int fileUnlock(sqlite3_file* f, int level) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->real->pMethods->xUnlock(file->real, level);
    if (rc == SQLITE_OK && level == SQLITE_LOCK_NONE && file->level != SQLITE_LOCK_NONE &&
        file->watched) {
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - file->since).count();
        Watch& watch = state();
        std::lock_guard<std::mutex> guard(watch.mutex);
        watch.longestMs = std::max(watch.longestMs, ms);
    }
    if (rc == SQLITE_OK) file->level = level;
    return rc;
}
int fileCheckReserved(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, n, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

// The real file is placed right after the wrapper in the same allocation. The wrapper's methods
// are set only when the real open set its own, so SQLite calls xClose only when the real file
// needs it.
int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->level = SQLITE_LOCK_NONE;
    file->watched = false;
    file->name = (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int sync) {
    return g_real->xDelete(g_real, name, sync);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void vfsDlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int vfsRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int vfsSleep(sqlite3_vfs*, int micro) { return g_real->xSleep(g_real, micro); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int vfsLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int vfsCurrentTime64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

// Calling it again does nothing. The wrapper forwards to whichever VFS is the default at the time
// of the call.
void LockWatch::install() {
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    // Version 3 methods include the shared-memory and memory-map entries, all forwarded.
    g_methods = {
        3,          fileClose,  fileRead,    fileWrite,         fileTruncate, fileSync,
        fileSize,   fileLock,   fileUnlock,  fileCheckReserved, fileControl,  fileSectorSize,
        fileDevice, fileShmMap, fileShmLock, fileShmBarrier,    fileShmUnmap, fileFetch,
        fileUnfetch};
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // Room for the wrapper and the real file object together.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "floorwatch";
    g_vfs.xOpen = vfsOpen;
    g_vfs.xDelete = vfsDelete;
    g_vfs.xAccess = vfsAccess;
    g_vfs.xFullPathname = vfsFullPathname;
    g_vfs.xDlOpen = vfsDlOpen;
    g_vfs.xDlError = vfsDlError;
    g_vfs.xDlSym = vfsDlSym;
    g_vfs.xDlClose = vfsDlClose;
    g_vfs.xRandomness = vfsRandomness;
    g_vfs.xSleep = vfsSleep;
    g_vfs.xCurrentTime = vfsCurrentTime;
    g_vfs.xGetLastError = vfsLastError;
    g_vfs.xCurrentTimeInt64 = vfsCurrentTime64;
    sqlite3_vfs_register(&g_vfs, 1);
}

// Stores the path in the local file-name encoding to match the bytes SQLite is given, and resets
// the maximum so each run reports its own.
void LockWatch::watch(const QString& path) {
    Watch& watch = state();
    std::lock_guard<std::mutex> guard(watch.mutex);
    watch.path = QFile::encodeName(path).toStdString();
    watch.longestMs = 0;
}

// Only holds that have ended are counted; a hold still open is not included.
double LockWatch::longestHoldMs() {
    Watch& watch = state();
    std::lock_guard<std::mutex> guard(watch.mutex);
    return watch.longestMs;
}

}  // namespace bench
