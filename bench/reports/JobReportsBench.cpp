// The one-page job reports over ten years of a plant: the job cost report
// of the job with the most punches and the manufacturing report of the
// busiest month. A one-page report has no load member, so its whole pass on
// the preview (the figures, the window opened and its page drawn) stands
// beside its bare queries: the job computations' queries with the same
// inputs, each run once.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/JobCostRep.h"
#include "supervisor/reports/ManufacturingRep.h"

namespace {

using supervisor::ReportOutput;

// A null value becomes an empty string rather than a null QString, so an absent job number or item
// id is still passed on as text.
QString textOf(const db::Value& value) { return value.isNull() ? QString("") : value.toString(); }

// The job with the most punches.
const QString& busiestJob() {
    // Computed on the first call only. Ties on the punch count are not ordered further.
    static const QString job = [] {
        benchreports::tenYearPlant();
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FJOB FROM PUNCHES WHERE FJOB IS NOT NULL GROUP BY FJOB "
            "ORDER BY COUNT(*) DESC LIMIT 1",
            db::RecordsetType::Snapshot);
        return rows.field(0).toString();
    }();
    return job;
}

// The first day of the month with the most punches.
QDate busiestMonth() {
    static const QDate month = [] {
        benchreports::tenYearPlant();
        // The first seven characters of FTIME are its year and month in yyyy-MM form, so grouping
        // on them counts punches per calendar month. Appending -01 below turns the winner into the
        // first day of that month.
        db::Recordset rows = mainDb.openRecordset(
            "SELECT substr(FTIME, 1, 7) AS m FROM PUNCHES WHERE FTIME IS NOT NULL "
            "GROUP BY m ORDER BY COUNT(*) DESC LIMIT 1",
            db::RecordsetType::Snapshot);
        return QDate::fromString(rows.field(0).toString() + "-01", "yyyy-MM-dd");
    }();
    return month;
}

void BM_JobCost_BareQueries(benchmark::State& state) {
    const QString job = busiestJob();
    for (auto _ : state) {
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FNUMBER, FINVNO, FDESCRIPT, FMONEY, FMINPER, FINCOME, FCOST FROM INFO "
            "WHERE FNUMBER = ? ORDER BY rowid",
            db::RecordsetType::Snapshot, {db::Value(job)});
        // The item id is taken from the first row, before readToEnd moves the cursor past the last
        // row.
        const QString item = textOf(rows.field(1));
        benchreports::readToEnd(rows);
        // Each job computation is wrapped in DoNotOptimize, so its result is still computed even
        // though it is unused.
        benchmark::DoNotOptimize(supervisor::sumPackagedItems(job));
        benchmark::DoNotOptimize(supervisor::sumPackagedFirsts(job));
        benchmark::DoNotOptimize(supervisor::sumPackagedSeconds(job));
        benchmark::DoNotOptimize(supervisor::jobLaborTotals(job, supervisor::LaborFigure::Minutes));
        benchmark::DoNotOptimize(supervisor::jobMaterialCost(job));
        benchmark::DoNotOptimize(supervisor::inventoryMaterialCost(item));
    }
    // The punch count is queried after the loop, so it adds nothing to the timed figure.
    state.counters["punches"] =
        static_cast<double>(mainDb
                                .openRecordset("SELECT COUNT(*) FROM PUNCHES WHERE FJOB = ?",
                                               db::RecordsetType::Snapshot, {db::Value(job)})
                                .field(0)
                                .toLong());
}

void BM_JobCost_PreviewPass(benchmark::State& state) {
    const QString job = busiestJob();
    // The report forms are registered before the loop, so that each iteration can open the preview
    // and draw its page.
    benchreports::registerReports();
    for (auto _ : state)
        supervisor::JobCostRep(ReportOutput::previewWindow(supervisor::noProgress()), job);
}

void BM_Manufacturing_BareQueries(benchmark::State& state) {
    const QDate start = busiestMonth();
    // This is the last day of the month: a 30-day month that starts on its 1st ends on its 30th.
    const QDate end = start.addMonths(1).addDays(-1);
    const supervisor::Period period{QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(0, 0))};
    int projects = 0;
    for (auto _ : state) {
        // The upper bound is the day after the last day, exclusive. Punches at any time of the
        // last day are therefore counted, even though the period ends at that day's midnight.
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FJOB FROM PUNCHES WHERE FTIME >= ? AND FTIME < ? GROUP BY FJOB ORDER BY FJOB",
            db::RecordsetType::Snapshot,
            {db::Value::fromDate(db::Date::fromDate(start)),
             db::Value::fromDate(db::Date::fromDate(end.addDays(1)))});
        // Reset on each pass so the counter holds the job count of one pass.
        projects = 0;
        for (; !rows.eof(); rows.moveNext(), ++projects) {
            const QString job = textOf(rows.field(0));
            db::Recordset info = mainDb.openRecordset(
                "SELECT FMONEY, FINVNO FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
                db::RecordsetType::Snapshot, {db::Value(job)});
            // Only a job with an INFO row gets its packaged sum and its item's material cost.
            // Labour totals are computed for every job punched in the month.
            if (!info.eof()) {
                benchmark::DoNotOptimize(supervisor::sumPackagedItems(job, period));
                benchmark::DoNotOptimize(supervisor::inventoryMaterialCost(textOf(info.field(1))));
            }
            benchmark::DoNotOptimize(
                supervisor::jobLaborTotals(job, supervisor::LaborFigure::Minutes, period));
        }
    }
    state.counters["projects"] = projects;
}

void BM_Manufacturing_PreviewPass(benchmark::State& state) {
    const QDate start = busiestMonth();
    benchreports::registerReports();
    // Uses the same first and last day as the bare queries, so both read the same month.
    for (auto _ : state)
        supervisor::ManufacturingRep(ReportOutput::previewWindow(supervisor::noProgress()), start,
                                     start.addMonths(1).addDays(-1));
}

}  // namespace

BENCHMARK(BM_JobCost_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobCost_PreviewPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Manufacturing_BareQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Manufacturing_PreviewPass)->Unit(benchmark::kMillisecond);
