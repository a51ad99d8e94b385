#pragma once

#include <QString>

// How long this process holds SQLite's lock on one database file at a time:
// a VFS over the default one that times each stretch from a connection's
// first lock on the file to its release, for every connection of the process
// (the engine's own, and the plain one of an export's page copy).
namespace bench {

class LockWatch {
public:
    // Makes the watching VFS the default; before the first connection.
    static void install();
    // From now on times the holds on the file at `path` (an absolute path).
    static void watch(const QString& path);
    // The longest hold since watch(), in milliseconds.
    static double longestHoldMs();
};

}  // namespace bench
