/*
 * Fills the window registry with a factory for each report dialog, keyed by its system name, and
 * gives FrmReport each report kind. Each kind gets two lambdas over its inputs struct. One calls
 * the report's part function on a ReportSurface with the inputs' fields. The other calls the
 * report's print function with a ReportOutput and returns its result. Each dialog is built with
 * the host and handed to loadedWindow. The lambdas hold no state: each call reads only the inputs
 * it is given.
 */
#include "supervisor/reports/ReportWindows.h"

#include "core/EngineError.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/CostsRep.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/DetailHrs.h"
#include "supervisor/reports/FrmPriorityRep.h"
#include "supervisor/reports/MonthlySum.h"
#include "supervisor/reports/PriorityRep.h"
#include "supervisor/reports/PrioritySortedRep.h"
#include "supervisor/reports/RecordBreakerRep.h"
#include "supervisor/reports/Tasksform.h"
#include "supervisor/reports/Toprep.h"
#include "supervisor/reports/WeeklyCompleted.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "supervisor/reports/WeeklyHrs.h"
#include "supervisor/reports/WeeklySum.h"

namespace supervisor {

// Each report adds its dialog and its kind here.
void registerReportWindows(WindowRegistry& registry) {
    registry.add("WeeklyHrs", [](OfficeHost& host) { return loadedWindow(new WeeklyHrs(host)); });
    // The weekly hours kind passes one input, the week, to both its part and its print run.
    FrmReport::registerReport<WeeklyHoursInputs>(
        kWeeklyHoursRep,
        [](ReportSurface& s, const WeeklyHoursInputs& in) { weeklyHoursRepPart(s, in.week); },
        [](const ReportOutput& out, const WeeklyHoursInputs& in) {
            return WeeklyHoursRep(out, in.week);
        });

    registry.add("DetailHrs", [](OfficeHost& host) { return loadedWindow(new DetailHrs(host)); });
    // The detail hours kind adds the employee to the week, in the same order for the part and the
    // print run.
    FrmReport::registerReport<DetailHoursInputs>(
        kDetailHoursRep,
        [](ReportSurface& s, const DetailHoursInputs& in) {
            detailHoursRepPart(s, in.week, in.employee);
        },
        [](const ReportOutput& out, const DetailHoursInputs& in) {
            return DetailHoursRep(out, in.week, in.employee);
        });

    registry.add("frmPriorityRep",
                 [](OfficeHost& host) { return loadedWindow(new FrmPriorityRep(host)); });
    // The frmPriorityRep dialog is registered once; two kinds follow it, priority and priority
    // sorted, each with its own inputs struct.
    FrmReport::registerReport<PriorityInputs>(
        kPriorityRep,
        [](ReportSurface& s, const PriorityInputs& in) {
            // The part and the print run get the same three fields, in the same order: detailpri,
            // grouppri, order.
            priorityRepPart(s, in.detailpri, in.grouppri, in.order);
        },
        [](const ReportOutput& out, const PriorityInputs& in) {
            return PriorityRep(out, in.detailpri, in.grouppri, in.order);
        });
    // The sorted kind carries a single field, the sort.
    FrmReport::registerReport<PrioritySortedInputs>(
        kPrioritySortedRep,
        [](ReportSurface& s, const PrioritySortedInputs& in) { prioritySortedRepPart(s, in.sort); },
        [](const ReportOutput& out, const PrioritySortedInputs& in) {
            return PrioritySortedRep(out, in.sort);
        });

    // The one-page reports: a dialog each, no kind.
    registry.add("CostsRep", [](OfficeHost& host) { return loadedWindow(new CostsRep(host)); });
    registry.add("WeeklySum", [](OfficeHost& host) { return loadedWindow(new WeeklySum(host)); });
    registry.add("MonthlySum", [](OfficeHost& host) { return loadedWindow(new MonthlySum(host)); });

    registry.add("Toprep", [](OfficeHost& host) { return loadedWindow(new Toprep(host)); });
    // The record breaker kind belongs with the Toprep dialog registered just above.
    FrmReport::registerReport<RecordBreakerInputs>(
        kRecordBreakerRep,
        [](ReportSurface& s, const RecordBreakerInputs& in) {
            // The part also receives in.ranking. The print run takes top, start, end and num, the
            // same four that Toprep hands to RecordBreakerRep.
            recordBreakerRepPart(s, in.top, in.start, in.end, in.num, in.ranking);
        },
        [](const ReportOutput& out, const RecordBreakerInputs& in) {
            return RecordBreakerRep(out, in.top, in.start, in.end, in.num);
        });
    registry.add("WeeklyCompleted",
                 [](OfficeHost& host) { return loadedWindow(new WeeklyCompleted(host)); });
    // The completed kind passes the week and the two group fields to both lambdas.
    FrmReport::registerReport<CompletedInputs>(
        kCompletedRep,
        [](ReportSurface& s, const CompletedInputs& in) {
            completedRepPart(s, in.week, in.group, in.group2);
        },
        [](const ReportOutput& out, const CompletedInputs& in) {
            return CompletedRep(out, in.week, in.group, in.group2);
        });

    // The task history prints only: no kind.
    registry.add("Tasksform", [](OfficeHost& host) { return loadedWindow(new Tasksform(host)); });
}

}  // namespace supervisor
