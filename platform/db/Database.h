#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Schema.h"
#include "platform/db/Value.h"

namespace db {

class Recordset;
class Workspace;
struct DatabaseImpl;

enum class RecordsetType {
    Dynaset,     // updatable; re-reads a row when it is visited (sees others' changes)
    Snapshot,    // read-only; all rows read when opened
    AppendOnly,  // a table opened for adding rows only
};

using Params = std::vector<Value>;

// An open database file in one workspace. A handle: copies share the file.
class Database {
public:
    Database();  // unset
    bool isOpen() const;
    QString path() const;
    Workspace workspace() const;
    void close();

    // Names of the tables, as stored (letter case kept), in creation order;
    // `schema` is "main" (this file) or the alias of an attached file.
    QStringList tableNames(const QString& schema = QStringLiteral("main")) const;
    std::vector<FieldInfo> fields(const QString& table,
                                  const QString& schema = QStringLiteral("main")) const;

    // Puts another file beside this one on the database's connection, under
    // a fixed alias of the caller's (letters, digits and "_"), so that one
    // statement reads both: INSERT INTO T SELECT ... FROM alias.T. The path
    // is bound, never spliced; read-only, the file is opened with mode=ro.
    // Only outside a transaction: attach before it begins and detach after
    // it ends. Throws DbError: kErrFileNotFound or kErrInvalidPath (as
    // openDatabase), kErrNotADatabase for a folder, an empty file or
    // anything whose table list cannot be read, another number otherwise.
    enum class Access { ReadOnly, ReadWrite };
    void attach(const QString& path, const QString& alias, Access access);
    // Puts a copy of another database file beside this one under `alias`: a
    // private temporary file filled with the other file's pages while one
    // read lock holds it, so that the other file is held only as long as its
    // pages take to copy (well under a second for 170 MB), and what is read
    // from `alias` afterwards is one state of it, whatever is written to it
    // since. It needs temporary space of the file's size; detach (or the end
    // of the connection, or of the process) removes it. Outside a transaction
    // only; throws DbError as openDatabase, or when the copy fails.
    void attachSnapshot(const QString& path, const QString& alias);
    void detach(const QString& alias);

    // Appends a table of typed fields. Throws when a table of that name exists.
    void createTable(const TableDef& table);
    // Adds an index unless one of that name exists.
    void createIndex(const IndexDef& index);
    QStringList indexNames() const;  // the indexes made by createIndex or CREATE INDEX
    // Gives an existing table of the same fields (names, types, sizes, order)
    // the stored definition createTable would give it now: its defaults and
    // CHECK constraints. Rows are not touched; nothing changes when a row
    // breaks one of the new checks. True when the definition changed. Meant
    // for a write transaction at open.
    bool refreshTableDefinition(const TableDef& table);

    // Runs one statement with `?` parameters; returns the rows an INSERT,
    // UPDATE or DELETE (of any shape: WITH, REPLACE, upsert) changed. Every
    // statement that writes respects row locks: one that would change a row
    // that another workspace holds throws kErrRowLocked and changes nothing;
    // inside a transaction the rows it changed stay locked until the end.
    // Writes to rows of an attached file cannot be checked and are refused.
    long long execute(const QString& sql, const Params& params = {});

    // Throws kErrRowLocked when another workspace or program holds one of
    // the rows (row ids of a table of this file): for work in several
    // transactions that should not begin when it cannot finish.
    void requireRowsFree(const QString& table, const std::vector<std::int64_t>& rowids) const;

    // A record set from an SQL SELECT (with `?` parameters) or a table name.
    // A dynaset needs a query whose FROM names one table.
    Recordset openRecordset(const QString& sqlOrTable, RecordsetType type = RecordsetType::Dynaset,
                            const Params& params = {});

    std::shared_ptr<DatabaseImpl> impl() const { return m_impl; }
    explicit Database(std::shared_ptr<DatabaseImpl> impl) : m_impl(std::move(impl)) {}

private:
    std::shared_ptr<DatabaseImpl> m_impl;
};

}  // namespace db
