#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/db/Value.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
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
// The preview keeps the ranking its pass made, so its pages are drawn from
// it without a query or a write; "Print Report" runs the pass again from
// the four choices.

// An entry of the ranking.
struct RankedSplit {
    QString job;
    db::Currency income;
    db::Currency cost;
    db::Currency profit;

    bool operator==(const RankedSplit&) const = default;
};
using Ranking = std::vector<RankedSplit>;

// What the preview keeps of the report: inputs 1 top, 2 start, 3 end, 4 num,
// and 5 the ranking the pass made, as it is.
struct RecordBreakerInputs {
    bool top = true;
    QDate start;
    QDate end;
    int num = 0;
    Ranking ranking;

    QVariantList toInputs() const;
    static RecordBreakerInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const RecordBreakerInputs&) const = default;
};

// The first title line of its page header: the top or bottom `num` jobs.
QString recordBreakerTitle(bool top, int num);
// The print pass: false when nothing was printed or shown (no closed split
// in the period, after "Selected records do not contain materials"; a
// failure, after saying so: nothing is then stored).
bool RecordBreakerRep(const ReportOutput& output, bool top, QDate start, QDate end, int num);
// The page drawer of the preview window, from the pass's ranking.
void recordBreakerRepPart(ReportSurface& report, bool top, QDate start, QDate end, int num,
                          const Ranking& ranking);
// The page header: company, the two title lines, the bold column heads.
void recordBreakerRepHeader(print::PageSurface& surface, int num, bool top, QDate start, QDate end);

inline constexpr const char* kNoClosedSplits = "Selected records do not contain materials";

}  // namespace supervisor
