// The test report of the report framework over ten years of a plant: the
// punch list of the plant's last two weeks, about 100 preview pages.
#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "tests/support/reports/PunchList.h"

namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

support::PunchList lastTwoWeeks() {
    const QDate last = benchreports::tenYearPlant().lastDay;
    return {last.addDays(-13), last, {}};
}

// The report shown in the preview, so that its first page can be drawn again.
FrmReport& shownReport() {
    if (!FrmReport::loaded()) {
        benchreports::registerReports();
        support::PunchListRep(ReportOutput::previewWindow(supervisor::noProgress()),
                              lastTwoWeeks());
    }
    return *FrmReport::loaded();
}

void BM_PunchList_BareQueries(benchmark::State& state) {
    const support::PunchList list = lastTwoWeeks();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset punches = support::punchListRows(list);
        rows = benchreports::readToEnd(punches);
    }
    state.counters["rows"] = rows;
}

void BM_PunchList_Pagination(benchmark::State& state) {
    const support::PunchList list = lastTwoWeeks();
    FrmReport& window = shownReport();
    {
        // The load member draws nothing here: the first page is measured apart.
        const benchreports::PagesOnly pagesOnly(support::kPunchListKind);
        for (auto _ : state)
            support::PunchListRep(ReportOutput::previewWindow(supervisor::noProgress()), list);
    }
    state.counters["pages"] = window.pages().pageCount();
}

void BM_PunchList_FirstPage(benchmark::State& state) {
    FrmReport& window = shownReport();
    for (auto _ : state) window.CmdFst_Click();
}

// As a report that only prints: its whole pass on the recording printer.
void BM_PunchList_PrinterPass(benchmark::State& state) {
    const support::PunchList list = lastTwoWeeks();
    int pages = 0;
    for (auto _ : state) {
        print::RecordingSurface printer;
        support::PunchListRep(ReportOutput(printer, supervisor::noProgress()), list);
        pages = printer.entries(print::Recorded::Kind::EndDoc).front().page;
    }
    state.counters["sheets"] = pages;
}

}  // namespace

BENCHMARK(BM_PunchList_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PunchList_Pagination)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PunchList_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PunchList_PrinterPass)->Unit(benchmark::kMillisecond);
