#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;

// The title its page names, with the job number.
QString jobCostTitle(const QString& job);
// The job cost report of one job, on one page: its packaged firsts and
// seconds, its expected and actual labour, its expected and actual material
// and its expected income, costs and profit, each as a total and, where it
// makes sense, per item. Before it draws, the pass stores the job's totals
// (jobTotals) into the job's first row when that row lacks either of them,
// in one short write at the end of its figures; a row held by another user
// is left for a later run. The printed figures never use the stored ones.
//
// The print pass: false when nothing was printed or shown (a job number
// not in INFO, after "Job Number does not exist"; a failure, after saying
// so: nothing is then stored).
bool JobCostRep(const ReportOutput& output, const QString& job);

inline constexpr const char* kNoSuchJob = "Job Number does not exist";

}  // namespace supervisor
