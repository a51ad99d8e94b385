#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/db/Value.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The record breaker report (report kind 14): the closed splits dated
// strictly between two days, ranked by profit, income less cost, the `num`
// most profitable ones ("Top") or the least profitable ones ("Bottom").
// Income and cost are a split's stored totals; a split that lacks either
// is ranked by its job's totals (jobTotals, computed once per job in a run),
// which are then stored into the job's first row where that row lacks them,
// as the job cost report stores them, all in one short write once the
// ranking is complete (a row held by another user is left for a later run).
// Totals a first row holds are never overwritten, so a second run on the
// same rows ranks and stores as the first did.
//
// The preview keeps the ranking its pass made (input 5), so its pages are
// drawn from it without a query or a write; "Print Report" runs the pass
// again from inputs 1 to 4.

// An entry of the ranking.
struct RankedSplit {
    QString job;
    db::Currency income;
    db::Currency cost;
    db::Currency profit;
};
using Ranking = std::vector<RankedSplit>;

// The print pass: false when nothing was printed or shown (no closed split
// in the period, after "Selected records do not contain materials"; a
// failure, after saying so: nothing is then stored).
bool RecordBreakerRep(const ReportOutput& output, bool top, QDate start, QDate end, int num);
// The page drawer of the preview window, from the pass's ranking.
void recordBreakerRepPart(ReportSurface& report, bool top, QDate start, QDate end, int num,
                          const Ranking& ranking);
// The page header: company, the two title lines, the bold column heads.
void recordBreakerRepHeader(print::PageSurface& surface, int num, bool top, QDate start, QDate end);

// The ranking as the preview window keeps it among its inputs, and back.
QVariant rankingInput(const Ranking& ranking);
Ranking rankingFromInput(const QVariant& input);

inline constexpr const char* kNoClosedSplits = "Selected records do not contain materials";

}  // namespace supervisor
