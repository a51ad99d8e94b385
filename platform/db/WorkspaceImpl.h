#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "platform/db/Connection.h"

namespace db {

struct WorkspaceImpl {
    explicit WorkspaceImpl(const QString& workspaceName) : name(workspaceName) {}
    ~WorkspaceImpl();

    // One connection per file within the workspace, shared by its databases.
    std::shared_ptr<Connection> connect(const QString& path, bool create);
    std::vector<std::shared_ptr<Connection>> liveConnections();

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth > 0; }
    void closeAll();

    // Row locks. lockRow takes one reference on the row's byte; a reference
    // handed to keepUntilEnd is released when the transaction ends.
    static bool lockRow(Connection& connection, const QString& table, std::int64_t rowid,
                        std::int64_t& offset);
    void keepUntilEnd(const std::shared_ptr<Connection>& connection, LockFile::Range range);
    // Releases the reference, or keeps it for the transaction when one is open.
    void releaseOrKeep(const std::shared_ptr<Connection>& connection, std::int64_t offset) {
        releaseOrKeep(connection, LockFile::Range{offset, offset});
    }
    void releaseOrKeep(const std::shared_ptr<Connection>& connection, LockFile::Range range);

    QString name;
    int depth = 0;
    std::map<QString, std::weak_ptr<Connection>> connections;
    struct HeldLock {
        std::shared_ptr<Connection> connection;
        LockFile::Range range;
    };
    std::vector<HeldLock> transactionLocks;

private:
    void startOn(Connection& connection, int fromLevel);
    void releaseTransactionLocks();
};

struct DatabaseImpl {
    std::shared_ptr<WorkspaceImpl> workspace;
    std::shared_ptr<Connection> connection;

    Connection& checked() const;
};

[[noreturn]] void throwRowLocked();

}  // namespace db
