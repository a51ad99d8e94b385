// The two priority summaries over ten years of a plant, each over all its
// open splits: the sorted summary by job number, and the priority summary
// with detail, grouped by pay group within priority.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/PriorityRep.h"
#include "supervisor/reports/PrioritySortedRep.h"
#include "supervisor/reports/PrioritySplits.h"

namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

// Picks which of the two summaries a benchmark measures; kindOf maps it to the report kind and
// runPass maps it to the report function.
enum class Summary { Sorted, Grouped };

// The choice that the bare-query benchmark gives to prioritySplits and priorityHeadSums, built
// from the same three arguments that runPass gives PriorityRep, so the bare queries read what the
// grouped pass reads.
const supervisor::PriorityChoice kGrouped(true, true, "PTG");

// The plant, with what the summaries will read and the plans of their
// statements, printed once.
void plant() {
    // The static lambda runs once per process, so the plant is made and its figures and plans are
    // printed only by the first benchmark that calls plant(); every later call returns at once.
    static const bool ready = [] {
        benchreports::tenYearPlant();
        // Reads one row of three figures: all splits, open splits (FREM > 0), and distinct
        // priorities among open splits. Closed splits give the CASE a null, which count(DISTINCT)
        // skips, and a null priority is turned into -1 so that it still counts as one priority.
        db::Recordset counts = mainDb.openRecordset(
            "SELECT count(*), sum(FREM > 0), count(DISTINCT CASE WHEN FREM > 0 THEN "
            "ifnull(FPRI, -1) END) FROM INFO",
            db::RecordsetType::Snapshot);
        std::fprintf(stderr, "splits %d, open %d, open priorities %d\n",
                     static_cast<int>(counts.field(0).toLong()),
                     static_cast<int>(counts.field(1).toLong()),
                     static_cast<int>(counts.field(2).toLong()));
        // Only the engine's plan of these statements is printed; rowid after the sort keys gives
        // rows with equal keys a fixed order.
        benchreports::printPlan(
            "the sorted summary's rows",
            "SELECT FREM*FMINPER/60 AS total, FREM*FMONEY AS Income, FNUMBER, FQTY, FINVNO, "
            "FDUP, FPRI, FGROUP, FDESCRIPT FROM INFO WHERE FREM > 0 ORDER BY FNUMBER, rowid");
        benchreports::printPlan(
            "the priority summary's rows",
            "SELECT FREM*FMINPER/60 AS total, FREM*FMONEY AS Income, FNUMBER, FREM, FINVNO, "
            "FDUP, FPRI AS \"first\", FGROUP AS \"second\", FDESCRIPT, FCUT, FDATE FROM INFO "
            "WHERE FREM > 0 ORDER BY FPRI, FGROUP, FNUMBER, rowid");
        // The two bound values only fill the placeholders for EXPLAIN, so no priority or group
        // with those values needs to exist.
        benchreports::printPlan(
            "a sub-group head",
            "SELECT sum(FREM*FMINPER/60) AS total, sum(FREM*FMONEY) AS Income FROM INFO "
            "WHERE FREM > 0 AND FPRI = ? AND FGROUP = ? GROUP BY FGROUP",
            {db::Value::fromLong(1), db::Value::fromLong(2)});
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

int kindOf(Summary summary) {
    return summary == Summary::Sorted ? supervisor::kPrioritySortedRep : supervisor::kPriorityRep;
}

// One full print pass of the chosen summary on the given output, returning what the report
// function returns.
bool runPass(Summary summary, const ReportOutput& output) {
    if (summary == Summary::Sorted) return supervisor::PrioritySortedRep(output, "Job");
    return supervisor::PriorityRep(output, true, true, "PTG");
}

// The rows, and for the priority summary the head of each group and
// sub-group, as its pass reads them.
void BM_Priority_BareQueries(benchmark::State& state, Summary summary) {
    plant();
    std::size_t rows = 0;
    int heads = 0;
    for (auto _ : state) {
        if (summary == Summary::Sorted) {
            // The sorted summary has no heads, so `continue` skips the group walk and leaves heads
            // at 0.
            rows = supervisor::sortedSplits("Job").size();
            continue;
        }
        const std::vector<supervisor::PrioritySplit> splits = supervisor::prioritySplits(kGrouped);
        rows = splits.size();
        heads = 0;
        for (std::size_t i = 0; i < splits.size(); ++i) {
            // The splits arrive ordered by priority then group, so a change from the previous row
            // opens a head. For priorities 1,1,2 with groups A,B,B: row 0 gives a priority head
            // and a sub-group head, row 1 gives a sub-group head, and row 2 gives two more, so
            // heads is 5. `i == 0` short-circuits, so splits[i - 1] is never read at the first
            // row.
            const bool newGroup = i == 0 || splits[i].first != splits[i - 1].first;
            if (newGroup) {
                benchmark::DoNotOptimize(supervisor::priorityHeadSums(kGrouped, splits[i].first));
                ++heads;
            }
            // A new priority always opens a new sub-group, even when the group value equals the
            // previous row's.
            if (newGroup || splits[i].second != splits[i - 1].second) {
                benchmark::DoNotOptimize(
                    supervisor::priorityHeadSums(kGrouped, splits[i].first, splits[i].second));
                ++heads;
            }
        }
    }
    // The counters hold the last iteration's values.
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["heads"] = heads;
}

void BM_Priority_Pagination(benchmark::State& state, Summary summary) {
    plant();
    int pages = 0;
    {
        // The load member draws nothing here: the first page is measured apart.
        const benchreports::PagesOnly pagesOnly(kindOf(summary));
        for (auto _ : state)
            runPass(summary, ReportOutput::previewWindow(supervisor::noProgress()));
        pages = FrmReport::loaded()->pages().pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_Priority_FirstPage(benchmark::State& state, Summary summary) {
    plant();
    // Registers the real page drawer, so the untimed pass below shows the report with its pages;
    // the loop times only the "<<" redraw of the first page.
    benchreports::registerReports();
    runPass(summary, ReportOutput::previewWindow(supervisor::noProgress()));
    FrmReport& window = *FrmReport::loaded();
    for (auto _ : state) window.CmdFst_Click();
    state.counters["pages"] = window.pages().pageCount();
}

}  // namespace

// Each summary gets three benchmarks, its bare queries, its pagination and its first page,
// reported in milliseconds.
BENCHMARK_CAPTURE(BM_Priority_BareQueries, sorted, Summary::Sorted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Priority_Pagination, sorted, Summary::Sorted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Priority_FirstPage, sorted, Summary::Sorted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Priority_BareQueries, grouped, Summary::Grouped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Priority_Pagination, grouped, Summary::Grouped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Priority_FirstPage, grouped, Summary::Grouped)->Unit(benchmark::kMillisecond);
