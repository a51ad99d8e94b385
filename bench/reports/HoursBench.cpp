// The two hours reports over ten years of a plant: the weekly hours and the
// hours detail of the plant's busiest week for all employees, and the hours
// detail of that week's busiest employee.
#include <cstdio>
#include <optional>

#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/WeekPunches.h"
#include "supervisor/reports/WeeklyHoursRep.h"

namespace {

using supervisor::ReportOutput;

// Weekly selects the weekly hours report; DetailAll and DetailOne both select the hours detail,
// the first for every employee and the second narrowed to the week's busiest employee through
// employeeOf.
enum class Hours { Weekly, DetailAll, DetailOne };

struct Busiest {
    QDate week;  // from Sunday, the default first day of the week
    QString employee;
};

// The week with the most punches, and its employee with the most; the plans
// of the week's query, printed once.
const Busiest& busiest() {
    // The static local is set up by the lambda on the first call only, so the plant is built, the
    // busiest week found and the plans printed once per process; every later call returns the same
    // object.
    static const Busiest found = [] {
        benchreports::tenYearPlant();
        Busiest b;
        const benchreports::BusiestWeek week = benchreports::busiestWeek();
        b.week = week.week;
        // The range is half-open and bound to both placeholders. A week that starts on a Sunday
        // keeps FTIME from that Sunday's midnight up to, but not including, the next Sunday's
        // midnight, which is exactly seven days.
        const db::Params range = {db::Value::fromDate(db::Date::fromDate(b.week)),
                                  db::Value::fromDate(db::Date::fromDate(b.week.addDays(7)))};
        // Ties on the punch count are not ordered further, so any one of several equally busy
        // employees may be picked.
        db::Recordset employees = mainDb.openRecordset(
            "SELECT FEMPLOYEE, count(*) AS punches FROM PUNCHES WHERE FTIME >= ? AND FTIME < ? "
            "GROUP BY FEMPLOYEE ORDER BY punches DESC LIMIT 1",
            db::RecordsetType::Snapshot, range);
        b.employee = employees.field(0).toString();
        // This goes to stderr, apart from the benchmark's own results on stdout.
        std::fprintf(stderr, "busiest week %s (%d punches), its busiest employee %s (%d)\n",
                     qPrintable(b.week.toString("yyyy-MM-dd")), week.punches,
                     qPrintable(b.employee), static_cast<int>(employees.field(1).toLong()));
        const QString sql =
            "SELECT FEMPLOYEE, FINOUT, FTIME, FJOB, FJOBBABBLE FROM PUNCHES "
            "WHERE FTIME >= ? AND FTIME < ?";
        const QString order = " ORDER BY FEMPLOYEE, FTIME, rowid";
        benchreports::printPlan("the week's punches", sql + order, range);
        // The third placeholder is the employee, so the parameters are the week's two bounds
        // followed by that employee, in that order.
        benchreports::printPlan("one employee's punches of the week",
                                sql + " AND FEMPLOYEE = ?" + order,
                                {range[0], range[1], db::Value(b.employee)});
        return b;
    }();
    return found;
}

// No value means every employee, and only DetailOne narrows the rows. Both the bare queries and
// the report pass go through this, so they read the same punches.
std::optional<QString> employeeOf(Hours report) {
    if (report == Hours::DetailOne) return busiest().employee;
    return std::nullopt;
}

// The two detail variants share one report kind.
int kindOf(Hours report) {
    return report == Hours::Weekly ? supervisor::kWeeklyHoursRep : supervisor::kDetailHoursRep;
}

bool runPass(Hours report, const ReportOutput& output) {
    if (report == Hours::Weekly) return supervisor::WeeklyHoursRep(output, busiest().week);
    return supervisor::DetailHoursRep(output, busiest().week, employeeOf(report));
}

// Each iteration reads the week's punches, narrowed as for the report, and the employee names.
// DoNotOptimize keeps the names read from being dropped, and the counter holds the punch count of
// the last iteration.
void BM_Hours_BareQueries(benchmark::State& state, Hours report) {
    const Busiest& b = busiest();
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<supervisor::WeekPunch> punches =
            supervisor::weekPunches(b.week, employeeOf(report));
        const supervisor::EmployeeNames names = supervisor::EmployeeNames::read();
        benchmark::DoNotOptimize(names);
        rows = punches.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Hours_Pagination(benchmark::State& state, Hours report) {
    // Called first so the one-time setup and its printing run before the timing helper is entered.
    busiest();
    benchreports::timePagination(
        state, kindOf(report), [report](const ReportOutput& out) { return runPass(report, out); });
}

void BM_Hours_FirstPage(benchmark::State& state, Hours report) {
    busiest();
    benchreports::timeFirstPage(state, kindOf(report),
                                [report](const ReportOutput& out) { return runPass(report, out); });
}

}  // namespace

// Each variant is registered with its Hours value as the extra argument and its name as the suffix
// of the benchmark's name.
BENCHMARK_CAPTURE(BM_Hours_BareQueries, weekly, Hours::Weekly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_Pagination, weekly, Hours::Weekly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_FirstPage, weekly, Hours::Weekly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_BareQueries, detail_all, Hours::DetailAll)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_Pagination, detail_all, Hours::DetailAll)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_FirstPage, detail_all, Hours::DetailAll)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_BareQueries, detail_one, Hours::DetailOne)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_Pagination, detail_one, Hours::DetailOne)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hours_FirstPage, detail_one, Hours::DetailOne)->Unit(benchmark::kMillisecond);
