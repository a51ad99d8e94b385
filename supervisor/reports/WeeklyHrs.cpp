/*
 * Builds the "Weekly Hours Report" dialog: a week row above the base dialog's content.
 * reportToPrint returns a Run that prints WeeklyHoursRep for the chosen week, titled with
 * weeklyHoursTitle, or an empty Run when no valid week is entered.
 */
#include "supervisor/reports/WeeklyHrs.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "supervisor/reports/WeekDateBox.h"
#include "supervisor/reports/WeeklyHoursRep.h"

namespace supervisor {

WeeklyHrs::WeeklyHrs(OfficeHost& host)
    : ReportDialog(host,
                   {.name = "WeeklyHrs", .caption = "Weekly Hours Report", .twips = {5055, 1455}}),
      m_week(new WeekDateBox(this)) {
    auto* row = new QHBoxLayout;
    row->addWidget(m_week->label());
    row->addWidget(m_week->box());
    content()->insertLayout(0, row);
}

ReportDialog::Run WeeklyHrs::reportToPrint() {
    const std::optional<QDate> week = m_week->week();
    if (!week) return {};
    return {[week = *week](const ReportOutput& output) { return WeeklyHoursRep(output, week); },
            weeklyHoursTitle(*week)};
}

}  // namespace supervisor
