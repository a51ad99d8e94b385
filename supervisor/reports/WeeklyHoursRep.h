#pragma once

#include <QDate>
#include <QVariantList>

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// The employee hours summary for the week (report kind 5): for every
// employee who punched in the week, the hours of each of its seven days and
// the week's total, and a totals row. A stretch of work runs from the
// clock-in that opens it to the clock-out that closes every clock-in
// before it, and counts on the day it ends; punches across the week's edges
// are cut at the edge. On the preview each page ends with the totals of its
// own employees.

// What the preview keeps of the report (week_load): input 1 the week.
struct WeeklyHoursInputs {
    QDate week;

    QVariantList toInputs() const;
    static WeeklyHoursInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const WeeklyHoursInputs&) const = default;
};

// The title its page header names: "Employee Hours Summary for the Week of"
// and the week.
QString weeklyHoursTitle(QDate week);
// The print pass: false when nothing was printed or shown (no punches in
// the week, after saying so; a failure, after saying so).
bool WeeklyHoursRep(const ReportOutput& output, QDate week);
// The page drawer of the preview window.
void weeklyHoursRepPart(ReportSurface& report, QDate week);
// The page header: company, title with the week, the day heads.
void weeklyHoursRepHeader(print::PageSurface& surface, QDate week);

}  // namespace supervisor
