#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The title its page header names, with the job number.
QString jobInfoTitle(const QString& job);
// The job information report of one job number (preview kind 7): the job's
// item, price, minutes per item and description, one line per split in the
// order of its split code, with the hours and working days of work left
// (also per person), and a totals line over the splits when there are
// several. False when nothing was printed or shown: a job without splits
// ("Job Number does not exist") or a failure.
bool JobInfoRep(const ReportOutput& output, QString job);

// Draws preview page currentPage: the page header, the job data block from
// the page's first split, the heads, the page's split lines and, for several
// splits, the totals line.
void jobInfoRepPart(ReportSurface& report, QString job);

// The report's queries, in the pass and the drawer alike: the job's splits
// in split-code order, and the one row of their totals.
db::Recordset jobInfoSplits(const QString& job);
db::Recordset jobInfoTotals(const QString& job);

// The page header: the company name, a double rule, "Job Information Report
// for Job: " with the job number and a second double rule; it leaves the
// position at the left edge under it, in 14 points.
void jobInfoRepHeader(print::PageSurface& surface, const QString& job);

}  // namespace supervisor
