#pragma once

#include <QString>
#include <QVariantList>

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The job steps report: how the work on one job was spent, step by step,
// from its clock-in and clock-out pairs (JobStepRows.h), optionally broken
// down by employee within each step. Each step shows its total items, its
// time per item and its hours. The report keeps the printer's orientation
// and font; the preview keeps the rows and draws its pages from them alone.

// The progress caption and the report's two messages.
inline constexpr const char* kJobStepsCaption = "Generating Jobs Steps Report:";
inline constexpr const char* kNoJobForItem =
    "There was an error running this report.  Please try again later.";
inline constexpr const char* kNoStepPunches =
    "There was an error running the report.  Please try again later.";

// The print pass. `job` is a job number, or with `isjob` false an inventory
// id, which stands for its first job; `detail` breaks each step down by
// employee. On the preview it ends in FrmReport::steps_load with the rows and
// the job number, so that "Print Report" prints the same job. False when
// nothing was printed or shown (after its message).
bool JobStepsRep(const ReportOutput& output, QString job, bool isjob, bool detail);

// The page drawer: page currentPage from the kept rows (stepRowsList), without
// a query. With `detail` a step's lines on the page close with their total.
void jobStepsRepPart(ReportSurface& surface, bool detail, const QVariantList& List, int length,
                     const QString& job);

// The page header: "Job Steps for " and the job number, the column heads (the
// employee heads too with `detail`) and the rule under them, on which the
// first line's rule falls.
void jobStepsRepHeader(print::PageSurface& surface, const QString& job, bool detail);

}  // namespace supervisor
