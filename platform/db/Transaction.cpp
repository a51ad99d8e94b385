#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"

namespace db {

Transaction::Transaction(Workspace& workspace) : m_workspace(workspace) {
    m_workspace.beginTrans();
    m_open = true;
}

Transaction::~Transaction() {
    if (!m_open) return;
    try {
        m_workspace.rollback();
    } catch (const DbError&) {
        // The workspace was closed meanwhile, which rolled the transaction back.
    }
}

void Transaction::commit() {
    if (!m_open) return;
    m_workspace.commitTrans();
    m_open = false;
}

void Transaction::rollback() {
    if (!m_open) return;
    m_open = false;
    m_workspace.rollback();
}

}  // namespace db
