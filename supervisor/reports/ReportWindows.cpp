#include "supervisor/reports/ReportWindows.h"

#include <optional>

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

namespace {

// Input 2 of kind 6: the employee, or Null for all employees.
std::optional<QString> employeeInput(const ReportInputs& in) {
    return in[2].isNull() ? std::nullopt : std::optional<QString>(in[2].toString());
}

}  // namespace

// Each report adds its dialog and its kind here.
void registerReportWindows(WindowRegistry& registry) {
    registry.add("WeeklyHrs", [](OfficeHost& host) { return loadedWindow(new WeeklyHrs(host)); });
    FrmReport::registerReport(
        kWeeklyHoursRep,
        [](ReportSurface& s, const ReportInputs& in) { weeklyHoursRepPart(s, in[1].toDate()); },
        [](const ReportOutput& out, const ReportInputs& in) {
            return WeeklyHoursRep(out, in[1].toDate());
        });

    registry.add("DetailHrs", [](OfficeHost& host) { return loadedWindow(new DetailHrs(host)); });
    FrmReport::registerReport(
        kDetailHoursRep,
        [](ReportSurface& s, const ReportInputs& in) {
            detailHoursRepPart(s, in[1].toDate(), employeeInput(in));
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return DetailHoursRep(out, in[1].toDate(), employeeInput(in));
        });

    registry.add("frmPriorityRep",
                 [](OfficeHost& host) { return loadedWindow(new FrmPriorityRep(host)); });
    FrmReport::registerReport(
        kPriorityRep,
        [](ReportSurface& s, const ReportInputs& in) {
            priorityRepPart(s, in[1].toBool(), in[2].toBool(), in[3].toString());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return PriorityRep(out, in[1].toBool(), in[2].toBool(), in[3].toString());
        });
    FrmReport::registerReport(
        kPrioritySortedRep,
        [](ReportSurface& s, const ReportInputs& in) {
            prioritySortedRepPart(s, in[1].toString());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return PrioritySortedRep(out, in[1].toString());
        });

    // The one-page reports: a dialog each, no kind.
    registry.add("CostsRep", [](OfficeHost& host) { return loadedWindow(new CostsRep(host)); });
    registry.add("WeeklySum", [](OfficeHost& host) { return loadedWindow(new WeeklySum(host)); });
    registry.add("MonthlySum", [](OfficeHost& host) { return loadedWindow(new MonthlySum(host)); });

    registry.add("Toprep", [](OfficeHost& host) { return loadedWindow(new Toprep(host)); });
    FrmReport::registerReport(
        kRecordBreakerRep,
        [](ReportSurface& s, const ReportInputs& in) {
            recordBreakerRepPart(s, in[1].toBool(), in[2].toDate(), in[3].toDate(), in[4].toInt(),
                                 rankingFromInput(in[5]));
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return RecordBreakerRep(out, in[1].toBool(), in[2].toDate(), in[3].toDate(),
                                    in[4].toInt());
        });
    registry.add("WeeklyCompleted",
                 [](OfficeHost& host) { return loadedWindow(new WeeklyCompleted(host)); });
    FrmReport::registerReport(
        kCompletedRep,
        [](ReportSurface& s, const ReportInputs& in) {
            completedRepPart(s, in[1].toDate(), in[2].toBool(), in[3].toBool());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return CompletedRep(out, in[1].toDate(), in[2].toBool(), in[3].toBool());
        });

    // The task history prints only: no kind.
    registry.add("Tasksform", [](OfficeHost& host) { return loadedWindow(new Tasksform(host)); });
}

}  // namespace supervisor
