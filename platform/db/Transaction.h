#pragma once

#include "platform/db/Workspace.h"

namespace db {

// One transaction of a workspace as a scope. The constructor begins it
// (beginTrans: BEGIN IMMEDIATE, so the write lock is taken at once; inside an
// open transaction of the workspace, a nested level that commits or rolls back
// alone). commit() commits; whatever was not committed when the guard goes
// out of scope (an early return, a refused check, an exception) is rolled
// back, and the row locks of the writes are released with it.
//
//     db::Transaction transaction(mainWorkspace);
//     rows.edit(); ...; rows.update();
//     transaction.commit();
class Transaction {
public:
    // Throws DbError when the transaction cannot begin (the file stayed busy).
    explicit Transaction(Workspace& workspace);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the commit fails; the transaction is then still
    // open and is rolled back at the end of the scope.
    void commit();
    // Rolls back now, before the end of the scope.
    void rollback();
    // Begun and neither committed nor rolled back.
    bool isOpen() const { return m_open; }

private:
    Workspace m_workspace;
    bool m_open = false;
};

}  // namespace db
