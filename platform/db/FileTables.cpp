/*
 * Lists the user tables of a database file by opening it directly with SQLite, after QFileInfo
 * checks that it exists and is a nonempty file. The connection and the statement are held by
 * unique_ptrs with custom deleters, so each exit through fail still finalizes the statement and
 * closes the connection. fail turns an SQLite result code into a DbError: kErrNotADatabase for the
 * not-a-database family, kErrGeneral with the engine's message for anything else.
 */
#include "platform/db/FileTables.h"

#include <memory>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/DbError.h"

namespace db {

namespace {

struct CloseHandle {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// Masking with 0xff keeps the primary code, so extended codes of the not-a-database family still
// match; without a handle, sqlite3_errstr gives the message for the bare code.
[[noreturn]] void fail(sqlite3* handle, int rc, const QString& path) {
    if ((rc & 0xff) == SQLITE_NOTADB)
        throw DbError(kErrNotADatabase,
                      QStringLiteral("Unrecognized database format '%1'.").arg(path));
    throw DbError(kErrGeneral, QStringLiteral("Cannot read '%1': %2")
                                   .arg(path, QString::fromUtf8(handle ? sqlite3_errmsg(handle)
                                                                       : sqlite3_errstr(rc))));
}

}  // namespace

QStringList fileTableNames(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        // A missing file in an existing folder is told apart from a path whose folder is missing.
        if (info.absoluteDir().exists())
            throw DbError(kErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        throw DbError(kErrInvalidPath, QStringLiteral("'%1' is not a valid path.").arg(path));
    }
    // SQLite takes an empty file for an empty database; here it is no database.
    if (info.isDir() || info.size() == 0)
        throw DbError(kErrNotADatabase,
                      QStringLiteral("Unrecognized database format '%1'.").arg(path));

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &raw,
                                   SQLITE_OPEN_READWRITE, nullptr);
    // Wrapped before rc is checked, because sqlite3_open_v2 can return a handle even when it
    // fails, and that handle must still be closed.
    const std::unique_ptr<sqlite3, CloseHandle> handle(raw);
    if (rc != SQLITE_OK) fail(raw, rc, path);
    sqlite3_extended_result_codes(raw, 1);
    // As long as a program may hold the file for a write.
    sqlite3_busy_timeout(raw, 5000);

    sqlite3_stmt* rawStmt = nullptr;
    // Rows of sqlite_master in rowid order give the tables in creation order; names beginning with
    // "sqlite_" are internal and are left out, the underscore escaped so that LIKE does not treat
    // it as any single character.
    int step =
        sqlite3_prepare_v2(raw,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                           "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                           -1, &rawStmt, nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> stmt(rawStmt);
    if (step != SQLITE_OK) fail(raw, sqlite3_extended_errcode(raw), path);
    QStringList names;
    while ((step = sqlite3_step(rawStmt)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rawStmt, 0)));
    // Anything but SQLITE_DONE after the rows, such as a file still busy past the timeout, throws
    // instead of returning a partial list.
    if (step != SQLITE_DONE) fail(raw, sqlite3_extended_errcode(raw), path);
    return names;
}

}  // namespace db
