#include "station-variants/packaging/JobLockCheck.h"

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace packaging {

namespace {

// Locks the current row and lets it go again.
void tryEdit(db::Recordset& rs) {
    rs.edit();
    rs.cancelUpdate();
}

}  // namespace

JobLockCheck::JobLockCheck() = default;

JobLockCheck::~JobLockCheck() {
    if (m_workspace.isSet()) m_workspace.close();
}

bool JobLockCheck::rowsFree(const QString& job) {
    try {
        if (!m_db.isOpen()) {
            if (!m_workspace.isSet()) m_workspace = db::Workspace("JobLock");
            m_db = m_workspace.openDatabase(databasePath);
        }
        db::Recordset splits = m_db.openRecordset(
            "SELECT FREM, FINVNO, FFINISH FROM INFO WHERE FNUMBER = ? ORDER BY FPRI",
            db::RecordsetType::Dynaset, {db::Value(job)});
        if (splits.eof()) {
            splits.close();
            return true;
        }
        splits.moveFirst();
        tryEdit(splits);
        const db::Value item = splits.field("FINVNO");
        splits.close();
        // A split without an item has no inventory row to wait for.
        if (item.isNull()) return true;
        db::Recordset inventory =
            m_db.openRecordset("SELECT FITEMS, FUSED FROM INVENTORY WHERE FINVID = ?",
                               db::RecordsetType::Dynaset, {item});
        if (!inventory.eof()) {
            inventory.moveFirst();
            tryEdit(inventory);
        }
        inventory.close();
        return true;
    } catch (const db::DbError& error) {
        if (error.number() == db::kErrRowLocked) return false;
        // Not a row held elsewhere (a file that cannot be read or written
        // now): nothing to wait for. The save meets the same trouble and
        // says so; the next test starts on a freshly opened file.
        m_db = db::Database();
        m_workspace.close();
        return true;
    }
}

}  // namespace packaging
