#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

class ProgressSink;

namespace supervisor {

class OfficeHost;

// A split as the user names it: job number and split code.
struct SplitKey {
    QString job;
    QString split;
};

struct JobTotalsOutcome {
    int updated = 0;
    // Closed splits skipped because they were locked elsewhere or could not
    // be written, in the order met.
    std::vector<SplitKey> notUpdated;
    // Closed splits skipped because their figures do not fit Currency.
    std::vector<SplitKey> tooLarge;
    // Closed splits skipped because their job's rows could not be read (a
    // damaged page), in the order met.
    std::vector<SplitKey> unreadableSplits;
    // Closed splits skipped because they could not even be read themselves.
    int unreadable = 0;
    // The first error that left a split unread, for why.
    std::optional<db::DbError> readError;
    // Stopped by keepGoing before the last split.
    bool stopped = false;
};

// Stores the income and cost of every closed split (INFO rows with FFINISH
// true): FINCOME = the job's packaged items times the split's own FMONEY (0
// without a price), FCOST = laborPerMinute times the job's labour minutes plus
// the job's material cost, both rounded to currency. Each split gets the
// figures of its whole job, since punches and cut rows name no split.
//
// The figures of each split are computed from the rows as they are then and
// written, with those of the splits computed in the same tenth of a second,
// in one short transaction on mainWorkspace: no write lock is held while
// the figures are computed or pending window events run after each row. A
// split that fails is skipped and listed; rows deleted meanwhile are passed
// over. A run that stops writes what it has computed. The progress toolbar shows "Please Wait" with
// one step per split and is hidden at the end, whatever happened. keepGoing, asked after each row,
// stops the run when it returns false (the program is ending).
//
// Throws db::DbError when the closed splits cannot be read at all.
JobTotalsOutcome updateJobTotals(ProgressSink& progress,
                                 const std::function<bool()>& keepGoing = {});

// The main window's "Update Job Totals": the caution question, the run on
// the host's progress toolbar (stopped when the program ends) and the
// message that says how it went.
void runJobTotals(OfficeHost& host);

// A job's stored totals: FINCOME and FCOST of its INFO rows.
struct JobTotals {
    db::Currency income;
    db::Currency cost;
};

// The stored totals of a job at a split's price, the one rule of every
// writer of FINCOME and FCOST (Update Job Totals and the reports that store
// them): income = the job's packaged items (sumPackagedItems, no period) x
// the price, rounded to currency, 0 without a price; cost = laborPerMinute x
// the job's labour minutes (jobLaborTotals, no period), rounded to currency,
// plus its material cost (jobMaterialCost). Throws db::DbError when the rows
// cannot be read, FigureOverflow for an amount beyond Currency.
JobTotals jobTotals(const QString& job, const db::Value& price);
// The same from those three figures, where a report has them already.
JobTotals jobTotals(double items, double minutes, db::Currency material, const db::Value& price);

}  // namespace supervisor
