#pragma once

#include <memory>

#include <QString>

namespace db {

class Database;
struct WorkspaceImpl;

// A session holding its own connections. Transactions belong to a workspace
// and cover every database opened in it. Record locks taken in one workspace
// hold against every other workspace, in this process or another.
// A handle: copies share one workspace, which closes with its last handle.
class Workspace {
public:
    // The engine's default workspace (the process-wide one).
    static Workspace defaultWorkspace();

    Workspace();  // unset
    explicit Workspace(const QString& name);

    bool isSet() const { return static_cast<bool>(m_impl); }
    QString name() const;

    // Opens an existing file shared for reading and writing. Throws DbError:
    // kErrFileNotFound when the folder exists and the file does not,
    // kErrNotADatabase (or another number) for anything else.
    Database openDatabase(const QString& path);
    // Creates a new, empty file. Throws kErrDatabaseExists when the file exists
    // (the file is left untouched).
    Database createDatabase(const QString& path);

    // BEGIN IMMEDIATE on every open database of the workspace: the write lock
    // is taken at once (waiting up to the busy timeout).
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // Closes every database of the workspace, rolling back an open transaction.
    void close();

    std::shared_ptr<WorkspaceImpl> impl() const { return m_impl; }

private:
    friend class Database;
    explicit Workspace(std::shared_ptr<WorkspaceImpl> impl) : m_impl(std::move(impl)) {}
    std::shared_ptr<WorkspaceImpl> m_impl;
};

}  // namespace db
