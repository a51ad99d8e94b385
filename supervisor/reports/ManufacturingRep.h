#pragma once

#include <QDate>

namespace supervisor {

class ReportOutput;

// The title its page names: the week, or the month of a longer period.
QString manufacturingTitle(QDate start, QDate end);
// The manufacturing report of a period (a week or a month), on one page:
// the worth of the units packaged in it, its labour and material costs, the
// total costs and the profit or loss, each with its share of the worth, and
// the number of projects (jobs with punches in the period) and of hours
// worked. Labour is laborPerMinute x the worked minutes of the period; the
// material is the cost of one unit of each job's item x the units packaged
// for the job in the period, so that it stands beside the worth of the same
// units. Writes nothing.
//
// The print pass, from the start of `start` to the end of `end`: false when
// nothing was printed or shown (no punches in the period, after "No punches
// exist for specified period"; a failure, after saying so).
bool ManufacturingRep(const ReportOutput& output, QDate start, QDate end);

inline constexpr const char* kNoPeriodPunches = "No punches exist for specified period";

}  // namespace supervisor
