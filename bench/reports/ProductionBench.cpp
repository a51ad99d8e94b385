// The units completed summary and the task history over ten years of a
// plant: the units completed of the busiest packaging week in each layout,
// and the task history of the job with the most punches and of all jobs.
#include <sys/resource.h>

#include <cstdio>
#include <optional>

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/RecordingSurface.h"
#include "platform/print/SheetAreas.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/TaskHistoryRep.h"
#include "tests/support/EventRuns.h"
#include "tests/support/PdfProbe.h"

namespace {

using supervisor::CompletedLayout;
using supervisor::FrmReport;
using supervisor::ReportOutput;

struct Busiest {
    QDate week;   // the week (from Sunday) with the most packaging punches
    QString job;  // the job with the most punches
};

const Busiest& busiest() {
    static const Busiest found = [] {
        benchreports::tenYearPlant();
        Busiest b;
        const benchreports::BusiestWeek week = benchreports::busiestWeek("Packaging");
        b.week = week.week;
        db::Recordset jobs = mainDb.openRecordset(
            "SELECT FJOB, count(*) AS punches FROM PUNCHES WHERE FJOB IS NOT NULL "
            "GROUP BY FJOB ORDER BY punches DESC LIMIT 1",
            db::RecordsetType::Snapshot);
        b.job = jobs.field(0).toString();
        std::fprintf(stderr, "busiest packaging week %s (%d punches), busiest job %s (%d)\n",
                     qPrintable(b.week.toString("yyyy-MM-dd")), week.punches, qPrintable(b.job),
                     static_cast<int>(jobs.field(1).toLong()));
        benchreports::printPlan(
            "units completed, the week's rows",
            "SELECT PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME, PUNCHES.FAITEMS, PUNCHES.FBITEMS "
            "FROM PUNCHES INNER JOIN INFO ON INFO.rowid = "
            "(SELECT MIN(rowid) FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB) "
            "WHERE PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ? AND PUNCHES.FSTATIONTYPE = ? "
            "ORDER BY PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME, PUNCHES.rowid",
            {db::Value::fromDate(db::Date::fromDate(b.week)),
             db::Value::fromDate(db::Date::fromDate(b.week.addDays(7))), db::Value("Packaging")});
        benchreports::printPlan(
            "task history, a job's punches",
            "SELECT FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FJOBBABBLE, FAITEMS, FBITEMS "
            "FROM PUNCHES WHERE FJOB = ? ORDER BY FSTATIONTYPE, FEMPLOYEE, FTIME, rowid",
            {db::Value(b.job)});
        return b;
    }();
    return found;
}

bool groupOf(CompletedLayout layout) { return layout == CompletedLayout::InventoryId; }
bool group2Of(CompletedLayout layout) { return layout == CompletedLayout::JobNumber; }

bool completedPass(CompletedLayout layout, const ReportOutput& output) {
    return supervisor::CompletedRep(output, busiest().week, groupOf(layout), group2Of(layout));
}

void BM_Completed_BareQueries(benchmark::State& state, CompletedLayout layout) {
    const QDate week = busiest().week;
    std::size_t rows = 0;
    for (auto _ : state) rows = supervisor::completedRows(week, layout).size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Completed_Pagination(benchmark::State& state, CompletedLayout layout) {
    busiest();
    benchreports::timePagination(
        state, supervisor::kCompletedRep,
        [layout](const ReportOutput& output) { return completedPass(layout, output); });
}

void BM_Completed_FirstPage(benchmark::State& state, CompletedLayout layout) {
    busiest();
    benchreports::timeFirstPage(
        state, supervisor::kCompletedRep,
        [layout](const ReportOutput& output) { return completedPass(layout, output); });
}

std::optional<QString> jobOf(bool allJobs) {
    // The plant first, also when the all-jobs runs are picked out alone.
    const QString& job = busiest().job;
    if (allJobs) return std::nullopt;
    return job;
}

// The task history's SELECT statements as it runs them: the jobs, then each
// job's punches, read to the end.
void BM_Tasks_BareQueries(benchmark::State& state, bool allJobs) {
    const std::optional<QString> job = jobOf(allJobs);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const db::Value& number : supervisor::taskHistoryJobs(job)) {
            db::Recordset punches = supervisor::jobPunches(number);
            rows += benchreports::readToEnd(punches);
        }
    }
    state.counters["rows"] = rows;
}

// A printer that keeps nothing of what it is given: it counts the items and
// the sheets, where the recording printer's log of the all-jobs report
// would take hundreds of megabytes. Its sheets are measured once, as the
// printer measures those of a document.
class CountingPrinter final : public print::PageSurface {
public:
    CountingPrinter() : PageSurface("MS San Serif", 10), m_sheets(print::letterPageLayout()) {}
    bool isPrinter() const override { return true; }
    long long items = 0;
    int sheets = 0;

protected:
    QSizeF pageArea(int orientation) const override { return m_sheets.of(orientation); }
    void draw(const print::PageItem&) override { ++items; }
    void documentStarted() override { sheets = 1; }
    void pageStarted(bool) override { ++sheets; }

private:
    print::SheetAreas m_sheets;
};

void BM_Tasks_PrinterPass(benchmark::State& state, bool allJobs) {
    const std::optional<QString> job = jobOf(allJobs);
    int sheets = 0;
    long long items = 0;
    for (auto _ : state) {
        if (allJobs) {
            CountingPrinter printer;
            supervisor::TaskHistoryRep(ReportOutput(printer, supervisor::noProgress()), job);
            sheets = printer.sheets;
            items = printer.items;
        } else {
            print::RecordingSurface printer;
            supervisor::TaskHistoryRep(ReportOutput(printer, supervisor::noProgress()), job);
            sheets = printer.entries(print::Recorded::Kind::EndDoc).front().page;
            items = static_cast<long long>(printer.log().size());
        }
    }
    state.counters["sheets"] = sheets;
    state.counters["items"] = static_cast<double>(items);
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// The task history of all jobs into a PDF file on US Letter, as the print
// dialog's "Print to File (PDF)" or the preview's "Save as PDF" writes it:
// its time, the longest the window events waited meanwhile, and the
// process's peak resident memory after it (run it alone to read that as
// the report's).
void BM_Tasks_Pdf(benchmark::State& state) {
    const std::optional<QString> job = jobOf(true);
    QTemporaryDir dir;
    const QString file = dir.filePath("tasks.pdf");
    double longest = 0;
    int runs = 0;
    for (auto _ : state) {
        print::PdfSurface pdf(file);
        const support::EventRuns events;
        supervisor::TaskHistoryRep(ReportOutput(pdf, supervisor::noProgress()), job);
        longest = static_cast<double>(events.longestGapMs());
        runs = events.runs();
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["event_runs"] = runs;
    state.counters["peak_rss_mib"] = peakResidentMiB();
    state.counters["sheets"] = support::pdf::pageCount(file);
    state.counters["file_mib"] = static_cast<double>(QFileInfo(file).size()) / (1024 * 1024);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Completed_BareQueries, none, CompletedLayout::None)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_Pagination, none, CompletedLayout::None)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_FirstPage, none, CompletedLayout::None)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_BareQueries, inventory, CompletedLayout::InventoryId)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_Pagination, inventory, CompletedLayout::InventoryId)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_FirstPage, inventory, CompletedLayout::InventoryId)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_BareQueries, job, CompletedLayout::JobNumber)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_Pagination, job, CompletedLayout::JobNumber)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Completed_FirstPage, job, CompletedLayout::JobNumber)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tasks_BareQueries, one_job, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tasks_PrinterPass, one_job, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tasks_BareQueries, all_jobs, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tasks_PrinterPass, all_jobs, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tasks_Pdf)->Unit(benchmark::kSecond)->Iterations(1);
