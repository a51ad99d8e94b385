#pragma once

#include <vector>

#include <QString>

#include "supervisor/jobs/JobTotals.h"

namespace supervisor {

// A job's figures whose totals are to be stored, under its job number as its
// rows hold it.
struct TotalsToStore {
    QString job;
    double items = 0;
    double minutes = 0;
    db::Currency material;
};

// Stores each job's totals, at the price of the row they go into, into the
// job's first INFO row in table order
// whose FNUMBER equals the job number exactly, letter case included (the
// file's own comparison ignores it), when that row lacks FINCOME or FCOST,
// and into no other row: all in one short transaction of mainWorkspace. A
// first row that holds both keeps them, so every report that stores totals
// leaves the figures another one ranks by as they are. A row another user
// holds is left as it is and its job returned; a job without such a row is
// passed over. Any other failure rolls the whole store back and throws
// db::DbError (FigureOverflow where the totals do not fit).
std::vector<QString> storeJobTotals(const std::vector<TotalsToStore>& jobs);

}  // namespace supervisor
