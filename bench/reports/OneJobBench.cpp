// The one-job reports over ten years of a plant: the job information report
// of the job with the most splits, the cutting history of the job with the
// most cutting records, and the specification sheet of the job whose item
// has the most step rows among the jobs with an inspection log of several
// pages.
#include <benchmark/benchmark.h>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"

namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

using Pass = bool (*)(const ReportOutput&, QString);

// Builds the plant before querying, and returns an empty string if the query finds no row.
QString firstOf(const QString& sql) {
    benchreports::tenYearPlant();
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot);
    return rows.eof() ? QString() : rows.field(0).toString();
}

const QString& mostSplits() {
    // Counts the INFO rows per job number, which are its splits. Ties go to the first job number
    // in sort order.
    static const QString job = firstOf(
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY COUNT(*) DESC, FNUMBER LIMIT 1");
    return job;
}

const QString& mostCuts() {
    // The join drops cutting records whose employee has no EMPLOY row, so only records with a
    // known employee are counted. Ties go to the first job in sort order.
    static const QString job = firstOf(
        "SELECT c.FJOB FROM CUTS c JOIN EMPLOY e ON c.FEMPLOYEE = e.FID "
        "WHERE c.FJOB IS NOT NULL GROUP BY c.FJOB ORDER BY COUNT(*) DESC, c.FJOB LIMIT 1");
    return job;
}

const QString& longestSheet() {
    // Only jobs with a specification whose comments exceed 2000 characters qualify. They are
    // ranked by the INVID rows of the job's smallest item id, then by their longest comments, then
    // by job number. With no qualifying job the result is empty.
    static const QString job = firstOf(
        "SELECT i.FNUMBER FROM INFO i JOIN SPECS s ON s.FJOB = i.FNUMBER "
        "WHERE length(s.FCOMMENTS) > 2000 GROUP BY i.FNUMBER "
        "ORDER BY (SELECT COUNT(*) FROM INVID v WHERE v.FINVID = MIN(i.FINVNO)) DESC, "
        "MAX(length(s.FCOMMENTS)) DESC, i.FNUMBER LIMIT 1");
    return job;
}

// The preview showing the report of the job, so that its first page can be
// drawn again.
FrmReport& shownReport(int kind, Pass pass, const QString& job) {
    FrmReport* window = FrmReport::loaded();
    // The loaded window is reused when its kind matches. The job is not compared, which holds
    // because each kind in this file is always run for the same job.
    if (!window || window->reportKind() != kind) {
        // Registration happens only when a pass has to load the window.
        benchreports::registerReports();
        pass(ReportOutput::previewWindow(supervisor::noProgress()), job);
        window = FrmReport::loaded();
    }
    return *window;
}

void pagination(benchmark::State& state, int kind, Pass pass, const QString& job) {
    // The window is loaded before timing. PagesOnly lives in the inner block, so it ends before
    // the page count of the last pass is read.
    FrmReport& window = shownReport(kind, pass, job);
    {
        const benchreports::PagesOnly pagesOnly(kind);
        for (auto _ : state) pass(ReportOutput::previewWindow(supervisor::noProgress()), job);
    }
    state.counters["pages"] = window.pages().pageCount();
}

void firstPage(benchmark::State& state, int kind, Pass pass, const QString& job) {
    FrmReport& window = shownReport(kind, pass, job);
    // Redraws the first page of the loaded report on each iteration.
    for (auto _ : state) window.CmdFst_Click();
}

void printerPass(benchmark::State& state, Pass pass, const QString& job) {
    benchreports::registerReports();
    int sheets = 0;
    for (auto _ : state) {
        // A new recording surface per pass, so the EndDoc entry read below belongs to that pass;
        // its page number is the sheet count.
        print::RecordingSurface printer;
        pass(ReportOutput(printer, supervisor::noProgress()), job);
        sheets = printer.entries(print::Recorded::Kind::EndDoc).front().page;
    }
    state.counters["sheets"] = sheets;
}

void BM_JobInfo_BareQueries(benchmark::State& state) {
    const QString& job = mostSplits();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset splits = supervisor::jobInfoSplits(job);
        // The counter is the number of rows in the splits recordset. The totals are read to the
        // end but not counted.
        rows = benchreports::readToEnd(splits);
        db::Recordset totals = supervisor::jobInfoTotals(job);
        benchreports::readToEnd(totals);
    }
    state.counters["splits"] = rows;
}
// The timed passes share the helpers above, each given its own report kind, pass function and job.
void BM_JobInfo_Pagination(benchmark::State& state) {
    pagination(state, supervisor::kJobInfoRep, &supervisor::JobInfoRep, mostSplits());
}
void BM_JobInfo_FirstPage(benchmark::State& state) {
    firstPage(state, supervisor::kJobInfoRep, &supervisor::JobInfoRep, mostSplits());
}
void BM_JobInfo_PrinterPass(benchmark::State& state) {
    printerPass(state, &supervisor::JobInfoRep, mostSplits());
}

void BM_CutHistory_BareQueries(benchmark::State& state) {
    const QString& job = mostCuts();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset cuts = supervisor::cutHistoryRows(job);
        rows = benchreports::readToEnd(cuts);
    }
    state.counters["rows"] = rows;
}
void BM_CutHistory_Pagination(benchmark::State& state) {
    pagination(state, supervisor::kCutHistoryRep, &supervisor::CutHistoryRep, mostCuts());
}
void BM_CutHistory_FirstPage(benchmark::State& state) {
    firstPage(state, supervisor::kCutHistoryRep, &supervisor::CutHistoryRep, mostCuts());
}
void BM_CutHistory_PrinterPass(benchmark::State& state) {
    printerPass(state, &supervisor::CutHistoryRep, mostCuts());
}

void BM_JobSpec_BareQueries(benchmark::State& state) {
    const QString& job = longestSheet();
    int steps = 0;
    int comments = 0;
    for (auto _ : state) {
        // The sheet's three recordsets: the job, its steps and its specification.
        supervisor::JobSpecRows rows = supervisor::jobSpecRows(job);
        benchreports::readToEnd(rows.job);
        steps = benchreports::readToEnd(rows.steps);
        // Moves to the first row before reading the comments, which are split into lines and
        // counted. The recordset is then read to the end.
        rows.specification.moveFirst();
        comments = static_cast<int>(
            supervisor::commentLines(rows.specification["FCOMMENTS"].toString()).size());
        benchreports::readToEnd(rows.specification);
    }
    state.counters["steps"] = steps;
    state.counters["comment_lines"] = comments;
}
void BM_JobSpec_Pagination(benchmark::State& state) {
    pagination(state, supervisor::kJobSpecRep, &supervisor::JobSpecRep, longestSheet());
}
void BM_JobSpec_FirstPage(benchmark::State& state) {
    firstPage(state, supervisor::kJobSpecRep, &supervisor::JobSpecRep, longestSheet());
}
void BM_JobSpec_PrinterPass(benchmark::State& state) {
    printerPass(state, &supervisor::JobSpecRep, longestSheet());
}

}  // namespace

// Each report is registered with its bare queries, pagination, first page and printer pass.
BENCHMARK(BM_JobInfo_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobInfo_Pagination)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobInfo_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobInfo_PrinterPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutHistory_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutHistory_Pagination)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutHistory_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutHistory_PrinterPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSpec_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSpec_Pagination)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSpec_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobSpec_PrinterPass)->Unit(benchmark::kMillisecond);
