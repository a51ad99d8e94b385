// The hook that tells a row's old and new row id apart (Debian's SQLite has it).
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include "platform/db/Database.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

#include <sqlite3.h>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/TypeNames.h"
#include "platform/db/Workspace.h"
#include "platform/db/WorkspaceImpl.h"

namespace db {

Recordset openRecordsetOn(const std::shared_ptr<DatabaseImpl>& database, const QString& sqlOrTable,
                          RecordsetType type, const Params& params);

namespace {

// Locks at most this many ranges per statement: bulk statements cost linear
// time, and the kernel's list of locks on the file stays short.
constexpr std::size_t kMaxLockRanges = 64;

Connection& checkedConnection(const std::shared_ptr<DatabaseImpl>& impl) {
    if (!impl) throw DbError(kErrObjectClosed, QStringLiteral("The database is not set."));
    return impl->checked();
}

[[noreturn]] void throwCannotLock() {
    throw DbError(kErrGeneral,
                  QStringLiteral("The statement changes rows of another file, which cannot be "
                                 "checked against record locks."));
}

// Every row a statement inserts, updates or deletes in the main file, as the
// byte of its record lock.
struct ChangedRows {
    std::vector<std::int64_t> offsets;
    const char* lastDatabase = nullptr;
    bool lastIsMain = false;
    const char* lastTable = nullptr;
    LockFile::Range lastRange;
    bool otherFile = false;  // a row of an attached file was updated or deleted

    void sortUnique() {
        if (!std::is_sorted(offsets.begin(), offsets.end()))
            std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    }
};

// Called before each row changes. An UPDATE that gives a row another row id
// changes both: the row that was there and the one it becomes.
void noteChange(void* data, sqlite3*, int operation, const char* database, const char* table,
                sqlite3_int64 oldRowid, sqlite3_int64 newRowid) {
    auto* rows = static_cast<ChangedRows*>(data);
    if (database != rows->lastDatabase) {
        rows->lastDatabase = database;
        rows->lastIsMain = std::strcmp(database, "main") == 0;
    }
    if (!rows->lastIsMain) {
        // Temporary tables are private; new rows of another file hold nothing.
        if (std::strcmp(database, "temp") != 0 && operation != SQLITE_INSERT)
            rows->otherFile = true;
        return;
    }
    if (table != rows->lastTable) {
        rows->lastTable = table;
        rows->lastRange = LockFile::tableRange(QString::fromUtf8(table));
    }
    if (operation != SQLITE_INSERT)
        rows->offsets.push_back(LockFile::offsetIn(rows->lastRange, oldRowid));
    if (operation != SQLITE_DELETE && (operation == SQLITE_INSERT || newRowid != oldRowid))
        rows->offsets.push_back(LockFile::offsetIn(rows->lastRange, newRowid));
}

// The changed rows are locked just before an automatic commit; when one is
// held elsewhere the commit turns into a rollback.
struct CommitLocks {
    LockFile* locks = nullptr;
    ChangedRows* rows = nullptr;
    std::vector<LockFile::Range> taken;
    bool held = false;
    bool otherFile = false;
    std::exception_ptr error;
};

int lockBeforeCommit(void* data) {
    auto* commit = static_cast<CommitLocks*>(data);
    if (commit->rows->otherFile) {
        commit->otherFile = true;
        return 1;
    }
    try {
        commit->rows->sortUnique();
        if (!commit->locks->tryLockAll(commit->rows->offsets, kMaxLockRanges, commit->taken)) {
            commit->held = true;
            return 1;
        }
    } catch (...) {
        commit->error = std::current_exception();
        return 1;
    }
    return 0;
}

// Installs the hooks for one statement and removes them again.
class StatementHooks {
public:
    StatementHooks(sqlite3* db, ChangedRows& rows, CommitLocks* commit) : m_db(db) {
        sqlite3_preupdate_hook(db, noteChange, &rows);
        if (commit) sqlite3_commit_hook(db, lockBeforeCommit, commit);
    }
    ~StatementHooks() {
        sqlite3_preupdate_hook(m_db, nullptr, nullptr);
        sqlite3_commit_hook(m_db, nullptr, nullptr);
    }
    StatementHooks(const StatementHooks&) = delete;
    StatementHooks& operator=(const StatementHooks&) = delete;

private:
    sqlite3* m_db;
};

// Fails at once when another workspace holds a row the UPDATE or DELETE would
// change, rather than after waiting for that workspace's write lock. Shapes
// that cannot be asked which rows they change go on: the locks taken after
// the write still fail them as a whole.
void failFastOnHeldRows(Connection& connection, const SqlText& text, const Params& params,
                        const QStringList& written) {
    if (written.isEmpty()) return;
    const QString& table = written.front();
    const std::vector<LockFile::Range> held =
        connection.locks().heldByOthers(LockFile::tableRange(table), 256);
    if (held.empty()) return;
    const QString verb = text.firstKeyword();
    QString condition;
    int paramsBefore = 0;
    if ((verb != QLatin1String("UPDATE") && verb != QLatin1String("DELETE")) ||
        !text.splitWhere(condition, paramsBefore))
        return;
    QString select = QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(quoteIdentifier(table));
    if (!condition.trimmed().isEmpty())
        select += QStringLiteral("(") + condition + QStringLiteral("\n) AND ");
    select += QStringLiteral("rowid BETWEEN ? AND ? LIMIT 1");
    std::optional<Statement> probe;
    try {
        probe.emplace(connection.prepareFresh(select));
    } catch (const DbError&) {
        return;  // an alias or another table in the condition
    }
    const int conditionParams = static_cast<int>(params.size()) - paramsBefore;
    if (conditionParams < 0) return;
    const LockFile::Range rows = LockFile::tableRange(table);
    const std::int64_t mask = rows.last - rows.first;
    for (const LockFile::Range& range : held) {
        probe->reset();
        for (int i = 0; i < conditionParams; ++i) probe->bind(i + 1, params[paramsBefore + i]);
        probe->bindInt64(conditionParams + 1, range.first & mask);
        probe->bindInt64(conditionParams + 2, range.last & mask);
        if (probe->step()) throwRowLocked();
    }
}

}  // namespace

Database::Database() = default;

bool Database::isOpen() const {
    return m_impl && m_impl->connection && m_impl->connection->isOpen();
}

QString Database::path() const {
    return m_impl && m_impl->connection ? m_impl->connection->path() : QString();
}

Workspace Database::workspace() const {
    return m_impl ? Workspace(m_impl->workspace) : Workspace();
}

void Database::close() {
    if (m_impl) m_impl->connection.reset();
}

QStringList Database::tableNames(const QString& schema) const {
    Connection& connection = checkedConnection(m_impl);
    Statement stmt = connection.prepare(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
            .arg(quoteIdentifier(schema)));
    QStringList names;
    while (stmt.step()) names << stmt.column(0, ColumnKind::Text).toString();
    return names;
}

std::vector<FieldInfo> Database::fields(const QString& table, const QString& schema) const {
    return checkedConnection(m_impl).fields(table, schema);
}

void Database::attach(const QString& path, const QString& alias, Access access) {
    checkedConnection(m_impl).attach(path, alias, access == Access::ReadOnly);
}

void Database::attachSnapshot(const QString& path, const QString& alias) {
    checkedConnection(m_impl).attachSnapshot(path, alias);
}

void Database::detach(const QString& alias) { checkedConnection(m_impl).detach(alias); }

void Database::createTable(const TableDef& table) {
    Connection& connection = checkedConnection(m_impl);
    if (table.fields.empty())
        throw DbError(
            kErrGeneral,
            QStringLiteral("No field defined--cannot append table '%1'.").arg(table.name));
    if (!connection.realTableName(table.name).isEmpty())
        throw DbError(kErrTableExists,
                      QStringLiteral("Table '%1' already exists.").arg(table.name));
    const QString sql = tableDefinition(table);
    connection.refreshAccess();
    if (sqlite3_get_autocommit(connection.handle())) connection.requireWritable();
    Statement stmt = connection.prepareFresh(sql);
    stmt.step();
}

long long Database::execute(const QString& sql, const Params& params) {
    Connection& connection = checkedConnection(m_impl);
    WorkspaceImpl& ws = *m_impl->workspace;
    connection.refreshAccess();
    const SqlText text(sql);
    if (text.hasTrailingText())
        throw DbError(kErrGeneral, QStringLiteral("Characters found after end of SQL statement."));
    const QString verb = text.mainKeyword();
    const bool counted = verb == QLatin1String("INSERT") || verb == QLatin1String("REPLACE") ||
                         verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE");

    struct RowByRow {
        Connection& connection;
        ~RowByRow() { connection.setDeleteRowByRow(false); }
    } rowByRow{connection};
    connection.setDeleteRowByRow(verb == QLatin1String("DELETE"));
    QStringList written;
    Statement stmt = connection.prepareWrite(text.sql(), written);
    stmt.bindAll(params);
    stmt.requireAllBound(static_cast<int>(params.size()));
    sqlite3* handle = connection.handle();
    if (sqlite3_stmt_readonly(stmt.handle())) {
        while (stmt.step()) {
        }
        return 0;
    }
    if (sqlite3_get_autocommit(handle)) connection.requireWritable();

    // Every row the statement changes, whatever its shape (a WITH prefix,
    // REPLACE, an upsert, a trigger), is locked before it counts as done: a
    // row that another workspace holds fails the statement as a whole and
    // changes nothing.
    failFastOnHeldRows(connection, text, params, written);
    const std::shared_ptr<Connection> shared = m_impl->connection;
    LockFile& locks = connection.locks();
    ChangedRows rows;

    if (sqlite3_get_autocommit(handle)) {
        // The statement commits on its own: the rows are locked in its commit.
        CommitLocks commit;
        commit.locks = &locks;
        commit.rows = &rows;
        long long changes = 0;
        try {
            StatementHooks hooks(handle, rows, &commit);
            while (stmt.step()) {
            }
            changes = counted ? sqlite3_changes64(handle) : 0;
        } catch (const DbError&) {
            for (const LockFile::Range& range : commit.taken) locks.unlockRange(range);
            if (commit.error) std::rethrow_exception(commit.error);
            if (commit.held) throwRowLocked();
            if (commit.otherFile) throwCannotLock();
            throw;
        }
        for (const LockFile::Range& range : commit.taken) locks.unlockRange(range);
        return changes;
    }

    // Inside a transaction: a savepoint undoes the statement when a row is
    // held; the rows changed stay locked until the transaction ends.
    connection.exec("SAVEPOINT tw_execute");
    auto undo = [&] {
        stmt.reset();
        try {
            connection.exec("ROLLBACK TO tw_execute; RELEASE tw_execute");
        } catch (const DbError&) {
        }
    };
    std::vector<LockFile::Range> taken;
    long long changes = 0;
    try {
        {
            StatementHooks hooks(handle, rows, nullptr);
            while (stmt.step()) {
            }
        }
        changes = counted ? sqlite3_changes64(handle) : 0;
        if (rows.otherFile) throwCannotLock();
        rows.sortUnique();
        if (!locks.tryLockAll(rows.offsets, kMaxLockRanges, taken)) throwRowLocked();
        connection.exec("RELEASE tw_execute");
    } catch (...) {
        undo();
        for (const LockFile::Range& range : taken) locks.unlockRange(range);
        throw;
    }
    for (const LockFile::Range& range : taken) ws.releaseOrKeep(shared, range);
    return changes;
}

void Database::requireRowsFree(const QString& table,
                               const std::vector<std::int64_t>& rowids) const {
    Connection& connection = checkedConnection(m_impl);
    if (rowids.empty()) return;
    const LockFile::Range rows = LockFile::tableRange(table);
    const std::int64_t mask = rows.last - rows.first;
    std::vector<std::int64_t> sorted = rowids;
    std::sort(sorted.begin(), sorted.end());
    for (const LockFile::Range& range : connection.locks().heldByOthers(rows)) {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), range.first & mask);
        if (it != sorted.end() && *it <= (range.last & mask)) throwRowLocked();
    }
}

QStringList Database::indexNames() const {
    Connection& connection = checkedConnection(m_impl);
    Statement stmt = connection.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    QStringList names;
    while (stmt.step()) names << stmt.column(0, ColumnKind::Text).toString();
    return names;
}

void Database::createIndex(const IndexDef& index) {
    Connection& connection = checkedConnection(m_impl);
    QStringList fields;
    for (const QString& field : index.fields) fields << quoteIdentifier(field);
    QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                      .arg(quoteIdentifier(index.name), quoteIdentifier(index.table),
                           fields.join(QStringLiteral(", ")));
    if (!index.where.isEmpty()) sql += QStringLiteral(" WHERE ") + index.where;
    Statement stmt = connection.prepareFresh(sql);
    stmt.step();
}

bool Database::refreshTableDefinition(const TableDef& table) {
    Connection& connection = checkedConnection(m_impl);
    const QString name = connection.realTableName(table.name);
    if (name.isEmpty() || name != table.name) return false;
    const std::vector<FieldInfo>& stored = connection.fields(name);
    if (stored.size() != table.fields.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i) {
        const FieldDef& wanted = table.fields[i];
        const int size = wanted.type == FieldType::Text && wanted.size <= 0 ? 255 : wanted.size;
        if (stored[i].name != wanted.name || stored[i].type != wanted.type ||
            stored[i].autoIncrement != wanted.autoIncrement ||
            (wanted.type == FieldType::Text && stored[i].size != size))
            return false;
    }
    const QString definition = tableDefinition(table);
    {
        Statement current = connection.prepareFresh(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        current.bind(1, Value(name));
        if (!current.step() || current.column(0, ColumnKind::Text).toString() == definition)
            return false;
    }
    {
        Statement broken =
            connection.prepareFresh(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                        .arg(quoteIdentifier(name), rowBreaksChecks(table)));
        if (broken.step()) return false;  // rows the new checks would refuse stay as they are
    }
    // The fields, their types and every row stay as they are: only the stored
    // definition (its defaults and checks) changes, as SQLite documents for
    // such changes, and the schema version tells every connection to reload.
    const std::int64_t version = connection.schemaVersion();
    connection.exec("PRAGMA writable_schema = ON");
    try {
        Statement write = connection.prepareFresh(
            QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"));
        write.bind(1, Value(definition));
        write.bind(2, Value(name));
        write.step();
        connection.exec(
            QStringLiteral("PRAGMA schema_version = %1").arg(version + 1).toLatin1().constData());
    } catch (...) {
        connection.exec("PRAGMA writable_schema = OFF");
        throw;
    }
    connection.exec("PRAGMA writable_schema = OFF");
    return true;
}

Recordset Database::openRecordset(const QString& sqlOrTable, RecordsetType type,
                                  const Params& params) {
    checkedConnection(m_impl);
    return openRecordsetOn(m_impl, sqlOrTable, type, params);
}

}  // namespace db
