#include "platform/db/Database.h"

#include <algorithm>
#include <cstring>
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

Connection& checkedConnection(const std::shared_ptr<DatabaseImpl>& impl) {
    if (!impl) throw DbError(kErrObjectClosed, QStringLiteral("The database is not set."));
    return impl->checked();
}

struct AuthorizerCapture {
    QString table;
};

// Notes the table that an UPDATE or DELETE changes while it is prepared.
int captureTarget(void* data, int action, const char* arg1, const char*, const char*, const char*) {
    auto* capture = static_cast<AuthorizerCapture*>(data);
    if ((action == SQLITE_UPDATE || action == SQLITE_DELETE) && arg1 && capture->table.isEmpty() &&
        std::strncmp(arg1, "sqlite_", 7) != 0) {
        capture->table = QString::fromUtf8(arg1);
    }
    return SQLITE_OK;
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

QStringList Database::tableNames() const {
    Connection& connection = checkedConnection(m_impl);
    Statement stmt = connection.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY rowid"));
    QStringList names;
    while (stmt.step()) names << stmt.column(0, ColumnKind::Text).toString();
    return names;
}

std::vector<FieldInfo> Database::fields(const QString& table) const {
    return checkedConnection(m_impl).fields(table);
}

void Database::createTable(const TableDef& table) {
    Connection& connection = checkedConnection(m_impl);
    if (table.fields.empty())
        throw DbError(
            kErrGeneral,
            QStringLiteral("No field defined--cannot append table '%1'.").arg(table.name));
    if (!connection.realTableName(table.name).isEmpty())
        throw DbError(kErrTableExists,
                      QStringLiteral("Table '%1' already exists.").arg(table.name));
    QStringList columns;
    for (const FieldDef& field : table.fields) columns << columnDefinition(field);
    const QString sql = QStringLiteral("CREATE TABLE %1 (%2)")
                            .arg(quoteIdentifier(table.name), columns.join(QStringLiteral(", ")));
    connection.schemaChanged();
    Statement stmt = connection.prepareFresh(sql);
    stmt.step();
}

long long Database::execute(const QString& sql, const Params& params) {
    Connection& connection = checkedConnection(m_impl);
    WorkspaceImpl& ws = *m_impl->workspace;
    const SqlText text(sql);
    if (text.hasTrailingText())
        throw DbError(kErrGeneral, QStringLiteral("Characters found after end of SQL statement."));
    const QString keyword = text.firstKeyword();
    const bool locked = keyword == QLatin1String("UPDATE") || keyword == QLatin1String("DELETE");
    if (!locked) {
        if (keyword == QLatin1String("CREATE") || keyword == QLatin1String("ALTER") ||
            keyword == QLatin1String("DROP"))
            connection.schemaChanged();
        Statement stmt = connection.prepareFresh(text.sql());
        stmt.bindAll(params);
        stmt.requireAllBound(static_cast<int>(params.size()));
        while (stmt.step()) {
        }
        return keyword == QLatin1String("INSERT") || keyword == QLatin1String("REPLACE")
                   ? sqlite3_changes64(connection.handle())
                   : 0;
    }

    // UPDATE and DELETE respect row locks: every row the statement would
    // change is locked first; if another workspace holds one, the statement
    // changes nothing and fails as a whole.
    AuthorizerCapture capture;
    sqlite3_set_authorizer(connection.handle(), captureTarget, &capture);
    std::optional<Statement> write;
    try {
        write.emplace(connection.prepareFresh(text.sql() + QStringLiteral(" RETURNING rowid")));
    } catch (const DbError&) {
        sqlite3_set_authorizer(connection.handle(), nullptr, nullptr);
        // Not a plain single-table change: let the engine report what is wrong.
        Statement plain = connection.prepareFresh(text.sql());
        throw DbError(kErrGeneral,
                      QStringLiteral("The statement cannot be run with record locks."));
    }
    sqlite3_set_authorizer(connection.handle(), nullptr, nullptr);
    if (capture.table.isEmpty())
        throw DbError(kErrGeneral, QStringLiteral("The statement changes no known table."));

    const std::shared_ptr<Connection> shared = m_impl->connection;
    std::vector<std::int64_t> taken;
    auto releaseTaken = [&] {
        for (std::int64_t offset : taken) shared->locks().unlock(offset);
        taken.clear();
    };
    auto lockOrFail = [&](std::int64_t rowid) {
        std::int64_t offset = 0;
        if (!WorkspaceImpl::lockRow(*shared, capture.table, rowid, offset)) return false;
        taken.push_back(offset);
        return true;
    };

    // The rows as they stand now: a row held by another workspace fails the
    // statement at once, without waiting for that workspace's write lock.
    QString condition;
    int paramsBefore = 0;
    if (text.splitWhere(condition, paramsBefore)) {
        QString select = QStringLiteral("SELECT rowid FROM %1").arg(quoteIdentifier(capture.table));
        if (!condition.trimmed().isEmpty()) select += QStringLiteral(" WHERE ") + condition;
        std::optional<Statement> probe;
        try {
            probe.emplace(connection.prepareFresh(select));
        } catch (const DbError&) {
            // An alias or another table in the condition: the check after the write still holds.
        }
        if (probe) {
            for (size_t i = paramsBefore; i < params.size(); ++i)
                probe->bind(static_cast<int>(i - paramsBefore) + 1, params[i]);
            while (probe->step()) {
                if (!lockOrFail(probe->columnInt64(0))) {
                    probe.reset();
                    releaseTaken();
                    throwRowLocked();
                }
            }
        }
    }

    std::vector<std::int64_t> changed;
    connection.exec("SAVEPOINT tw_execute");
    try {
        write->bindAll(params);
        write->requireAllBound(static_cast<int>(params.size()));
        while (write->step()) changed.push_back(write->columnInt64(0));
        write.reset();
        std::sort(changed.begin(), changed.end());
        for (std::int64_t rowid : changed) {
            const std::int64_t offset = LockFile::offsetFor(capture.table, rowid);
            if (std::find(taken.begin(), taken.end(), offset) != taken.end()) continue;
            if (!lockOrFail(rowid)) throwRowLocked();
        }
    } catch (...) {
        write.reset();
        try {
            connection.exec("ROLLBACK TO tw_execute; RELEASE tw_execute");
        } catch (const DbError&) {
        }
        releaseTaken();
        throw;
    }
    connection.exec("RELEASE tw_execute");
    // Rows changed inside a transaction stay locked until it ends; rows only
    // probed (changed by someone else in between) are let go.
    std::vector<std::int64_t> changedOffsets;
    for (std::int64_t rowid : changed)
        changedOffsets.push_back(LockFile::offsetFor(capture.table, rowid));
    std::sort(changedOffsets.begin(), changedOffsets.end());
    for (std::int64_t offset : taken) {
        if (std::binary_search(changedOffsets.begin(), changedOffsets.end(), offset)) {
            ws.releaseOrKeep(shared, offset);
        } else {
            shared->locks().unlock(offset);
        }
    }
    return static_cast<long long>(changed.size());
}

Recordset Database::openRecordset(const QString& sqlOrTable, RecordsetType type,
                                  const Params& params) {
    checkedConnection(m_impl);
    return openRecordsetOn(m_impl, sqlOrTable, type, params);
}

}  // namespace db
