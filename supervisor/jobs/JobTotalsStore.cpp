/*
 * Fills in FINCOME and FCOST, in one transaction, on the first INFO row by rowid of each job whose
 * field text equals the job. Rows where both are already set are left alone. A row locked
 * elsewhere is skipped, and its job number is returned. The figures come from the three counts
 * supplied per job and that row's own FMONEY.
 */
#include "supervisor/jobs/JobTotalsStore.h"

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace supervisor {

std::vector<QString> storeJobTotals(const std::vector<TotalsToStore>& jobs) {
    std::vector<QString> held;
    if (jobs.empty()) return held;
    db::Transaction transaction(mainWorkspace);
    for (const TotalsToStore& store : jobs) {
        if (store.job.isNull()) continue;
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FNUMBER, FINCOME, FCOST, FMONEY FROM INFO WHERE FNUMBER = ? ORDER BY rowid",
            db::RecordsetType::Dynaset, {db::Value(store.job)});
        while (!rows.eof() && rows.field(0).toString() != store.job) rows.moveNext();
        // A row that already has both totals keeps them; filling happens when either one is null.
        if (rows.eof() || (!rows.field(1).isNull() && !rows.field(2).isNull())) continue;
        try {
            rows.edit();
        } catch (const db::DbError& error) {
            // Any error other than a lock ends the whole call before the commit.
            if (error.number() != db::kErrRowLocked) throw;
            held.push_back(store.job);
            continue;
        }
        const JobTotals totals =
            jobTotals(store.items, store.minutes, store.material, rows.field(3));
        rows.setField("FINCOME", db::Value::fromCurrency(totals.income));
        rows.setField("FCOST", db::Value::fromCurrency(totals.cost));
        rows.update();
        writeProbe("jobtotals.stored");
    }
    transaction.commit();
    return held;
}

}  // namespace supervisor
