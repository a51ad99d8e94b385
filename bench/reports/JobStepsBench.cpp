// The job steps report over ten years of a plant: the job with the most
// punches, without and with the break-down by employee.
#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/JobStepRows.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"

namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

struct BusiestJob {
    QString job;
    QString item;  // its inventory id
    int punches = 0;
};

const BusiestJob& busiestJob() {
    // Computed once, on the first call. ORDER BY 2 ranks by the count column, and the item is the
    // FINVNO of the first INFO row found for that job.
    static const BusiestJob busiest = [] {
        benchreports::tenYearPlant();
        db::Recordset rows = mainDb.openRecordset(
            "SELECT p.FJOB, COUNT(*), (SELECT i.FINVNO FROM INFO i WHERE i.FNUMBER = p.FJOB "
            "LIMIT 1) FROM PUNCHES p GROUP BY p.FJOB ORDER BY 2 DESC LIMIT 1",
            db::RecordsetType::Snapshot);
        return BusiestJob{rows.field(0).toString(), rows.field(2).toString(),
                          static_cast<int>(rows.field(1).toDouble())};
    }();
    return busiest;
}

// The benchmark argument: 0 runs the report without the break-down by employee, 1 runs it with the
// break-down.
bool detailOf(const benchmark::State& state) { return state.range(0) != 0; }

// The report shown in the preview, so that its first page can be drawn again.
FrmReport& shownReport(bool detail) {
    benchreports::registerReports();
    const BusiestJob& busiest = busiestJob();
    FrmReport* window = FrmReport::loaded();
    // The shown window is reused only if it is the job steps report and its second input, the
    // detail flag, matches. Otherwise one pass into the preview loads it.
    if (!window || window->reportKind() != supervisor::kJobStepsRep ||
        window->reportInputs()[1].toBool() != detail) {
        supervisor::JobStepsRep(ReportOutput::previewWindow(supervisor::noProgress()), busiest.job,
                                true, detail);
        window = FrmReport::loaded();
    }
    return *window;
}

// The report's two SELECT statements: the item's first job and the job's
// punches.
void BM_JobSteps_BareQueries(benchmark::State& state) {
    const BusiestJob& busiest = busiestJob();
    int rows = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the first-job lookup from being dropped, even though its result is
        // unused.
        benchmark::DoNotOptimize(supervisor::firstJobOfItem(busiest.item));
        db::Recordset punches = supervisor::jobStepPunches(busiest.job);
        rows = benchreports::readToEnd(punches);
    }
    state.counters["punches"] = rows;
}

void BM_JobSteps_Pagination(benchmark::State& state) {
    const bool detail = detailOf(state);
    // Shown before timing so the window exists for the counters read after the loop.
    FrmReport& window = shownReport(detail);
    {
        // The load member draws nothing here: the first page is measured apart.
        const benchreports::PagesOnly pagesOnly(supervisor::kJobStepsRep);
        // Each timed pass runs the report again into the preview while PagesOnly is in scope.
        // PagesOnly is released at the closing brace, before the counters are read.
        for (auto _ : state)
            supervisor::JobStepsRep(ReportOutput::previewWindow(supervisor::noProgress()),
                                    busiestJob().job, true, detail);
    }
    // The fourth report input holds the row count, and pageCount gives the pages of the last pass.
    state.counters["rows"] = window.reportInputs()[3].toInt();
    state.counters["pages"] = window.pages().pageCount();
}

void BM_JobSteps_FirstPage(benchmark::State& state) {
    FrmReport& window = shownReport(detailOf(state));
    // Each iteration redraws only the first page of the report that is already loaded.
    for (auto _ : state) window.CmdFst_Click();
}

void BM_JobSteps_PrinterPass(benchmark::State& state) {
    const bool detail = detailOf(state);
    int sheets = 0;
    for (auto _ : state) {
        // A fresh recording surface per iteration, so recorded entries never pile up across
        // passes.
        print::RecordingSurface printer;
        supervisor::JobStepsRep(ReportOutput(printer, supervisor::noProgress()), busiestJob().job,
                                true, detail);
        // The page number on the EndDoc entry is the number of sheets printed in the pass.
        sheets = printer.entries(print::Recorded::Kind::EndDoc).front().page;
    }
    state.counters["sheets"] = sheets;
}

}  // namespace

BENCHMARK(BM_JobSteps_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSteps_Pagination)->ArgName("detail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSteps_FirstPage)->ArgName("detail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSteps_PrinterPass)
    ->ArgName("detail")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
