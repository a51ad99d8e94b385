#include "supervisor/reports/ReportWindows.h"

#include <optional>

#include "core/EngineError.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/DetailHrs.h"
#include "supervisor/reports/FrmReport.h"
#include "supervisor/reports/ReportKind.h"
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
}

}  // namespace supervisor
