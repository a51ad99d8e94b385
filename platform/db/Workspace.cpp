/*
 * Keeps one SQLite connection per file for the workspace, keyed by canonical path and held weakly,
 * so a connection lives only while some database handle owns it. Transactions are a depth counter:
 * level 1 is BEGIN IMMEDIATE on every live connection, and deeper levels are savepoints named
 * tw_level_N. A connection opened while a transaction is open is brought up to the current depth.
 * Row lock references kept during a transaction sit in transactionLocks until the outermost level
 * commits or rolls back.
 */
#include "platform/db/Workspace.h"

#include <sqlite3.h>

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/WorkspaceImpl.h"

namespace db {

void throwRowLocked() {
    throw DbError(kErrRowLocked,
                  QStringLiteral("Could not update; the record is locked by another user."));
}

// --- WorkspaceImpl ----------------------------------------------------------

WorkspaceImpl::~WorkspaceImpl() { closeAll(); }

// Prunes while collecting: expired or closed entries are erased. The strong references returned
// keep each connection alive while callers loop over it.
std::vector<std::shared_ptr<Connection>> WorkspaceImpl::liveConnections() {
    std::vector<std::shared_ptr<Connection>> result;
    for (auto it = connections.begin(); it != connections.end();) {
        if (auto connection = it->second.lock(); connection && connection->isOpen()) {
            result.push_back(std::move(connection));
            ++it;
        } else {
            it = connections.erase(it);
        }
    }
    return result;
}

namespace {

// Two names of one file (a symbolic link) share the workspace's connection.
QString connectionKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist yet, so such a path falls back to
    // its absolute form.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

std::shared_ptr<Connection> WorkspaceImpl::connect(const QString& path, bool create) {
    // Creating never reuses an entry; it always goes through Connection::open.
    if (!create) {
        auto it = connections.find(connectionKey(path));
        if (it != connections.end()) {
            if (auto connection = it->second.lock(); connection && connection->isOpen()) {
                return connection;
            }
        }
    }
    std::shared_ptr<Connection> connection = Connection::open(path, create);
    // Joins the open transaction at every level from 1 to depth, so later savepoint releases and
    // the COMMIT find matching state on this connection too.
    if (depth > 0) startOn(*connection, 1);
    // Keyed by the connection's own path; this overwrites any stale entry for the same file.
    connections[connectionKey(connection->path())] = connection;
    return connection;
}

// Example with depth 3 and fromLevel 1: BEGIN IMMEDIATE, then SAVEPOINT tw_level_2, then SAVEPOINT
// tw_level_3.
void WorkspaceImpl::startOn(Connection& connection, int fromLevel) {
    for (int level = fromLevel; level <= depth; ++level) {
        if (level == 1) {
            connection.refreshAccess();
            connection.requireWritable();
            connection.exec("BEGIN IMMEDIATE");
        } else {
            connection.exec(
                QStringLiteral("SAVEPOINT tw_level_%1").arg(level).toLatin1().constData());
        }
    }
}

void WorkspaceImpl::begin() {
    const auto live = liveConnections();
    // Raised first, so startOn(connection, depth) runs exactly the one new level.
    ++depth;
    std::vector<std::shared_ptr<Connection>> started;
    try {
        for (const auto& connection : live) {
            startOn(*connection, depth);
            started.push_back(connection);
        }
    } catch (...) {
        // Only connections already started undo the new level: a ROLLBACK at level 1, otherwise a
        // rollback to and release of its savepoint. Undo errors are swallowed so the original
        // exception is rethrown with depth restored.
        const QByteArray undo = depth == 1
                                    ? QByteArray("ROLLBACK")
                                    : QStringLiteral("ROLLBACK TO tw_level_%1; RELEASE tw_level_%1")
                                          .arg(depth)
                                          .toLatin1();
        for (const auto& connection : started) {
            try {
                connection->exec(undo.constData());
            } catch (const DbError&) {
            }
        }
        --depth;
        throw;
    }
}

void WorkspaceImpl::commit() {
    if (depth == 0) return;
    const auto live = liveConnections();
    if (depth == 1) {
        // A failed COMMIT (the file stayed busy) leaves the transaction open for a rollback.
        for (const auto& connection : live) {
            // Skips connections with no open transaction. If a COMMIT throws, depth stays 1 and
            // the locks stay held, so rollback can still run.
            if (!sqlite3_get_autocommit(connection->handle())) connection->exec("COMMIT");
        }
        depth = 0;
        // Kept row locks are freed only after every connection has committed.
        releaseTransactionLocks();
        return;
    }
    // An inner level only releases its savepoint, folding its changes into the enclosing level.
    const QByteArray release = QStringLiteral("RELEASE tw_level_%1").arg(depth).toLatin1();
    for (const auto& connection : live) connection->exec(release.constData());
    --depth;
}

void WorkspaceImpl::rollback() {
    if (depth == 0) return;
    const auto live = liveConnections();
    const QByteArray undo =
        depth == 1
            ? QByteArray("ROLLBACK")
            : QStringLiteral("ROLLBACK TO tw_level_%1; RELEASE tw_level_%1").arg(depth).toLatin1();
    for (const auto& connection : live) {
        try {
            if (!sqlite3_get_autocommit(connection->handle())) connection->exec(undo.constData());
        } catch (const DbError&) {
            // The engine may have rolled back already (e.g. after a full disk).
        }
        // Runs for every live connection, whether the undo ran, was skipped or failed.
        connection->schemaChanged();
    }
    if (--depth == 0) releaseTransactionLocks();
}

void WorkspaceImpl::closeAll() {
    if (depth > 0) {
        // Forcing depth to 1 makes the single rollback undo the whole outer transaction, not just
        // the innermost savepoint.
        depth = 1;
        rollback();
    }
    for (const auto& connection : liveConnections()) connection->close();
    connections.clear();
    transactionLocks.clear();
}

bool WorkspaceImpl::lockRow(Connection& connection, const QString& table, std::int64_t rowid,
                            std::int64_t& offset) {
    // The offset is set even when the lock is refused, so the caller always gets it back.
    offset = LockFile::offsetFor(table, rowid);
    return connection.locks().tryLock(offset);
}

void WorkspaceImpl::keepUntilEnd(const std::shared_ptr<Connection>& connection,
                                 LockFile::Range range) {
    transactionLocks.push_back({connection, range});
}

void WorkspaceImpl::releaseOrKeep(const std::shared_ptr<Connection>& connection,
                                  LockFile::Range range) {
    // Inside a transaction the reference outlives the call, so other workspaces stay locked out of
    // the row until the transaction ends.
    if (depth > 0) {
        keepUntilEnd(connection, range);
    } else {
        connection->locks().unlockRange(range);
    }
}

void WorkspaceImpl::releaseTransactionLocks() {
    for (const HeldLock& held : transactionLocks) {
        // References on closed connections are dropped without an unlock.
        if (held.connection->isOpen()) held.connection->locks().unlockRange(held.range);
    }
    transactionLocks.clear();
}

Connection& DatabaseImpl::checked() const {
    if (!connection || !connection->isOpen())
        throw DbError(kErrObjectClosed, QStringLiteral("The database is closed."));
    return *connection;
}

// --- Workspace --------------------------------------------------------------

Workspace Workspace::defaultWorkspace() {
    // A function-local static: built once on first call and shared by every later call for the
    // life of the process.
    static const std::shared_ptr<WorkspaceImpl> instance =
        std::make_shared<WorkspaceImpl>(QStringLiteral("#Default Workspace#"));
    return Workspace(instance);
}

// An unset handle; most operations then throw kErrObjectClosed through checkedWorkspace.
Workspace::Workspace() = default;

Workspace::Workspace(const QString& name) : m_impl(std::make_shared<WorkspaceImpl>(name)) {}

QString Workspace::name() const { return m_impl ? m_impl->name : QString(); }

static WorkspaceImpl& checkedWorkspace(const std::shared_ptr<WorkspaceImpl>& impl) {
    if (!impl) throw DbError(kErrObjectClosed, QStringLiteral("The workspace is not set."));
    return *impl;
}

Database Workspace::openDatabase(const QString& path) {
    auto& ws = checkedWorkspace(m_impl);
    auto impl = std::make_shared<DatabaseImpl>();
    // The database handle also holds the workspace, keeping it alive while the database is open.
    impl->workspace = m_impl;
    impl->connection = ws.connect(path, false);
    return Database(impl);
}

Database Workspace::createDatabase(const QString& path) {
    auto& ws = checkedWorkspace(m_impl);
    auto impl = std::make_shared<DatabaseImpl>();
    impl->workspace = m_impl;
    impl->connection = ws.connect(path, true);
    return Database(impl);
}

void Workspace::beginTrans() { checkedWorkspace(m_impl).begin(); }
void Workspace::commitTrans() { checkedWorkspace(m_impl).commit(); }
void Workspace::rollback() { checkedWorkspace(m_impl).rollback(); }
// Unset reports false instead of throwing.
bool Workspace::inTransaction() const { return m_impl && m_impl->inTransaction(); }

void Workspace::close() {
    if (m_impl) m_impl->closeAll();
}

}  // namespace db
