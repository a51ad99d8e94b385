/*
 * Provides the shared setup of the report benchmarks: a generated plant that becomes the program's
 * database, helpers that read a query's rows to the end and print its plan, and a query for the
 * busiest week. registerReports registers every report kind once. PagesOnly empties the registry
 * for its lifetime, leaving one kind with an empty drawer, and registers everything again when
 * destroyed. timePagination and timeFirstPage build on that for the timed runs. main selects an
 * offscreen platform and a temporary config home before creating QApplication, then runs the
 * benchmarks.
 */
#include "bench/reports/ReportHarness.h"

#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/support/PlantGenerator.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "supervisor/documents/DocumentWindows.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/ReportWindows.h"
#include "tests/support/reports/PunchList.h"

namespace benchreports {

const Plant& tenYearPlant() {
    // Declared before plant, so it is destroyed after it; the directory and the plant file inside
    // it last until the process ends.
    static QTemporaryDir dir;
    static const Plant plant = [] {
        Plant p;
        p.path = dir.filePath(QStringLiteral("plant.twk"));
        const bench::PlantOptions options;
        p.lastDay = options.lastDay;
        const bench::PlantSummary summary = bench::generatePlant(p.path, options);
        p.punches = summary.punches;
        p.seconds = summary.seconds;
        std::fprintf(stderr, "plant of %lld punches made in %.1f s\n", p.punches, p.seconds);
        // From here on, every query through mainDb reads the plant.
        databasePath = p.path;
        openDatabase();
        return p;
    }();
    return plant;
}

int readToEnd(db::Recordset& rows) {
    int count = 0;
    // Each field is passed to DoNotOptimize so the fetch of every column is timed; an empty
    // recordset returns 0.
    for (; !rows.eof(); rows.moveNext(), ++count)
        for (int field = 0; field < rows.fieldCount(); ++field)
            benchmark::DoNotOptimize(rows.field(field));
    return count;
}

void printPlan(const char* what, const QString& sql, const db::Params& params) {
    std::fprintf(stderr, "%s:\n", what);
    // The parameters are bound as for the statement itself, and each "detail" row of the plan is
    // printed as one line.
    db::Recordset plan =
        mainDb.openRecordset("EXPLAIN QUERY PLAN " + sql, db::RecordsetType::Snapshot, params);
    for (; !plan.eof(); plan.moveNext())
        std::fprintf(stderr, "  plan: %s\n", qPrintable(plan.field("detail").toString()));
}

BusiestWeek busiestWeek(const QString& stationType) {
    db::Params params;
    QString where = "FTIME IS NOT NULL";
    // With an empty station type, every punch with a time is counted.
    if (!stationType.isEmpty()) {
        where += " AND FSTATIONTYPE = ?";
        params.push_back(db::Value(stationType));
    }
    // Going back six days and then forward to the next Sunday (or the same day if it is one) gives
    // the Sunday on or before FTIME. For a Sunday punch, six days back is Monday, which moves
    // forward to that same Sunday.
    db::Recordset weeks = mainDb.openRecordset(
        "SELECT date(FTIME, '-6 days', 'weekday 0') AS week, count(*) AS punches FROM PUNCHES "
        "WHERE " +
            where + " GROUP BY week ORDER BY punches DESC LIMIT 1",
        db::RecordsetType::Snapshot, params);
    return {QDate::fromString(weeks.field(0).toString(), "yyyy-MM-dd"),
            static_cast<int>(weeks.field(1).toLong())};
}

namespace {

// Set only by registerAll, so registerReports registers once per process.
bool g_registered = false;

void registerAll() {
    supervisor::WindowRegistry windows;
    supervisor::registerReportWindows(windows);
    supervisor::registerDocumentWindows(windows);
    support::registerPunchList();
    g_registered = true;
}

}  // namespace

void registerReports() {
    if (!g_registered) registerAll();
}

PagesOnly::PagesOnly(int kind) {
    registerReports();
    // Calling registerReports first sets the flag, so any registerReports call while this object
    // lives does nothing and cannot bring the real drawers back.
    supervisor::FrmReport::unregisterReports();
    supervisor::FrmReport::registerReport(
        kind, [](supervisor::ReportSurface&, const supervisor::ReportInputs&) {}, nullptr);
}

PagesOnly::~PagesOnly() {
    // Calls registerAll directly, since the flag is already set and registerReports would do
    // nothing after the registry was cleared.
    supervisor::FrmReport::unregisterReports();
    registerAll();
}

void timePagination(benchmark::State& state, int kind, const ReportRun& run) {
    int pages = 0;
    {
        const PagesOnly pagesOnly(kind);
        for (auto _ : state) run(supervisor::ReportOutput::previewWindow(supervisor::noProgress()));
        pages = supervisor::FrmReport::loaded()->pages().pageCount();
    }
    state.counters["pages"] = pages;
}

void timeFirstPage(benchmark::State& state, int kind, const ReportRun& run) {
    registerReports();
    // An untimed pass with every real drawer registered, so the window exists and the loop times
    // only the redraw.
    run(supervisor::ReportOutput::previewWindow(supervisor::noProgress()));
    supervisor::FrmReport& window = *supervisor::FrmReport::loaded();
    for (auto _ : state) window.CmdFst_Click();
    state.counters["pages"] = window.pages().pageCount();
}

}  // namespace benchreports

int main(int argc, char** argv) {
    // Both variables are set before QApplication is built, because the platform is chosen at its
    // construction. The temporary XDG_CONFIG_HOME keeps settings written during the run out of the
    // user's config.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
