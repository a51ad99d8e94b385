/*
 * Builds the "Weekly Manufacturing Report" dialog with a week row. reportToPrint turns the week
 * into a seven-day range and hands it to ManufacturingRep, or returns an empty Run without a valid
 * week.
 */
#include "supervisor/reports/WeeklySum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "supervisor/reports/ManufacturingRep.h"
#include "supervisor/reports/WeekDateBox.h"

namespace supervisor {

WeeklySum::WeeklySum(OfficeHost& host)
    : ReportDialog(
          host,
          {.name = "WeeklySum", .caption = "Weekly Manufacturing Report", .twips = {6000, 1455}}),
      m_week(new WeekDateBox(this)) {
    auto* row = new QHBoxLayout;
    row->addWidget(m_week->label());
    row->addWidget(m_week->box());
    content()->insertLayout(0, row);
}

ReportDialog::Run WeeklySum::reportToPrint() {
    const std::optional<QDate> week = m_week->week();
    if (!week) return {};
    return {[week = *week](const ReportOutput& output) {
                // The end date is inclusive: a week starting January 4 runs through January 10.
                // The title is built from the same range.
                return ManufacturingRep(output, week, week.addDays(6));
            },
            manufacturingTitle(*week, week->addDays(6))};
}

}  // namespace supervisor
