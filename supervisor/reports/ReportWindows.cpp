#include "supervisor/reports/ReportWindows.h"

#include <optional>

#include "core/EngineError.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/DetailHrs.h"
#include "supervisor/reports/FrmReport.h"
#include "supervisor/reports/ReportKind.h"
#include "supervisor/reports/Tasksform.h"
#include "supervisor/reports/WeeklyCompleted.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "supervisor/reports/WeeklyHrs.h"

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
