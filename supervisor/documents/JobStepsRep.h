#pragma once

#include <vector>

#include <QString>
#include <QVariantList>

#include "supervisor/documents/JobStepRows.h"

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportInputs;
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

// What the preview keeps of the report (steps_load): inputs 1 detail, 2 the
// rows (stepRowsList) and 3 their number, 4 the job number, 5 isjob.
struct JobStepsInputs {
    bool detail = false;
    std::vector<StepRow> rows;
    QString job;
    bool isjob = true;

    QVariantList toInputs() const;
    static JobStepsInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const JobStepsInputs&) const = default;
};

// The title its page header names, with the job number or inventory id.
QString jobStepsTitle(const QString& job);
// The print pass. `job` is a job number, or with `isjob` false an inventory
// id, which stands for its first job; `detail` breaks each step down by
// employee. On the preview it ends in FrmReport::steps_load with the rows and
// the job number, so that "Print Report" prints the same job. False when
// nothing was printed or shown (after its message).
bool JobStepsRep(const ReportOutput& output, QString job, bool isjob, bool detail);

// The page drawer: page currentPage from the rows the pass kept, without a
// query. With `detail` a step's lines on the page close with their total.
void jobStepsRepPart(ReportSurface& surface, bool detail, const std::vector<StepRow>& rows,
                     const QString& job);

// The page header: "Job Steps for " and the job number, the column heads (the
// employee heads too with `detail`) and the rule under them, on which the
// first line's rule falls.
void jobStepsRepHeader(print::PageSurface& surface, const QString& job, bool detail);

}  // namespace supervisor
