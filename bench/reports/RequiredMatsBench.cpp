// The required materials reports over ten years of a plant: the priority
// with the most open splits, and the job with the most.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/RequiredMatsRows.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"

namespace {

using supervisor::ReportOutput;

// Selects the required materials report by priority or the job's report.
enum class Mats { Priority, Job };

struct Choice {
    QString priority;  // as the dialog lists it, the marker for Null
    QString job;
};

// The value of the busiest choice, as the dialog's list shows it.
QString listed(const db::Value& value) {
    // Turns a null priority into kNullMarker, which is the value the report functions are given
    // for it.
    return value.isNull() ? supervisor::kNullMarker : value.toString();
}

// The priority and the job with the most open splits; the plans of both
// queries, printed once.
const Choice& busiest() {
    static const Choice found = [] {
        benchreports::tenYearPlant();
        Choice c;
        // Runs the same grouping query once for FPRI and once for FNUMBER, placing the column name
        // in both SELECT and GROUP BY; ORDER BY 2 DESC with LIMIT 1 keeps the value with the most
        // open splits.
        for (const auto& [field, into] : {std::pair{"FPRI", &c.priority}, {"FNUMBER", &c.job}}) {
            db::Recordset rows = mainDb.openRecordset(
                QString("SELECT %1, count(*) FROM INFO WHERE FFINISH = 0 GROUP BY %1 "
                        "ORDER BY 2 DESC LIMIT 1")
                    .arg(field),
                db::RecordsetType::Snapshot);
            *into = listed(rows.field(0));
            // Trims only for the message; the stored value keeps its spaces.
            std::fprintf(stderr, "busiest %s: %s (%d open splits)\n", field,
                         qPrintable(into->trimmed()), static_cast<int>(rows.field(1).toLong()));
        }
        // The plans come from the same query builders, with the same arguments, that
        // BM_RequiredMats_BareQuery times, so the printed plan is that of the timed statement.
        const supervisor::BoundQuery priority =
            supervisor::requiredMatsQuery(supervisor::kByPriority, c.priority, {});
        benchreports::printPlan("the priority's query", priority.sql, priority.params);
        const supervisor::BoundQuery job = supervisor::jobMatsQuery(c.job);
        benchreports::printPlan("the job's query", job.sql, job.params);
        return c;
    }();
    return found;
}

// The report kind that PagesOnly keeps registered with an empty drawer.
int kindOf(Mats report) {
    return report == Mats::Priority ? supervisor::kRequiredMatsRep : supervisor::kJobMatsRep;
}

bool runPass(Mats report, const ReportOutput& output) {
    if (report == Mats::Priority)
        return supervisor::RequiredMatsRep(output, supervisor::kByPriority, busiest().priority, {});
    return supervisor::JobMatsRep(output, busiest().job);
}

void BM_RequiredMats_BareQuery(benchmark::State& state, Mats report) {
    // The query is built once, outside the loop, so only opening it and reading its rows are
    // timed.
    const supervisor::BoundQuery query =
        report == Mats::Priority
            ? supervisor::requiredMatsQuery(supervisor::kByPriority, busiest().priority, {})
            : supervisor::jobMatsQuery(busiest().job);
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs =
            mainDb.openRecordset(query.sql, db::RecordsetType::Snapshot, query.params);
        rows = benchreports::readToEnd(rs);
    }
    state.counters["rows"] = rows;
}

void BM_RequiredMats_Pagination(benchmark::State& state, Mats report) {
    // Calling busiest() before timing keeps the plant's generation and plan printing out of the
    // first timed pass, where runPass would otherwise trigger them.
    busiest();
    benchreports::timePagination(
        state, kindOf(report), [report](const ReportOutput& out) { return runPass(report, out); });
}

void BM_RequiredMats_FirstPage(benchmark::State& state, Mats report) {
    busiest();
    benchreports::timeFirstPage(state, kindOf(report),
                                [report](const ReportOutput& out) { return runPass(report, out); });
}

void BM_RequiredMats_PrinterPass(benchmark::State& state, Mats report) {
    busiest();
    int sheets = 0;
    for (auto _ : state) {
        print::RecordingSurface printer;
        runPass(report, ReportOutput(printer, supervisor::noProgress()));
        // The page recorded with the end of the document gives the number of sheets printed.
        sheets = printer.entries(print::Recorded::Kind::EndDoc).front().page;
    }
    state.counters["sheets"] = sheets;
}

}  // namespace

// Each report gets four benchmarks: the bare query, pagination, first page and the pass on the
// recording printer.
BENCHMARK_CAPTURE(BM_RequiredMats_BareQuery, priority, Mats::Priority)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_Pagination, priority, Mats::Priority)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_FirstPage, priority, Mats::Priority)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_PrinterPass, priority, Mats::Priority)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_BareQuery, job, Mats::Job)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_Pagination, job, Mats::Job)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_FirstPage, job, Mats::Job)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequiredMats_PrinterPass, job, Mats::Job)->Unit(benchmark::kMillisecond);
