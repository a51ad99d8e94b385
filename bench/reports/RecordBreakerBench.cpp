// The record breaker report over ten years of a plant: the top 50 closed
// splits of a year, on a copy of the plant with half the closed splits'
// totals emptied (the pass computes them per job and stores them), and
// again once every closed split has its totals (Update Job Totals ran).
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/jobs/JobTotalsStore.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reports/RecordBreakerRep.h"

namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

// The splits closed in 2024: strictly between these two days.
const QDate kStart(2023, 12, 31);
const QDate kEnd(2025, 1, 1);
constexpr int kJobs = 50;

enum State : int64_t { kHalfEmptied = 0, kAllStored = 1 };

// The copy of the plant, made on first use: every other closed split's
// totals emptied, and the totals as they then are kept in a table of the
// copy's own, so that each timed run starts from them.
const QString& copyPath() {
    static const QString path = [] {
        const QString plant = benchreports::tenYearPlant().path;
        const QString copy = QFileInfo(plant).dir().filePath("record-breakers.twk");
        QFile::remove(copy);
        QFile::copy(plant, copy);
        return copy;
    }();
    return path;
}

// The program's database is the copy while it lives, then the plant again.
class OnCopy {
public:
    explicit OnCopy(State state) {
        static bool prepared = false;
        databasePath = copyPath();
        openDatabase();
        if (!prepared) {
            mainDb.execute(
                "UPDATE INFO SET FINCOME = NULL, FCOST = NULL WHERE FFINISH <> 0 AND rowid % 2 = "
                "0");
            mainDb.execute(
                "CREATE TABLE KEPT AS SELECT rowid AS KROW, FINCOME AS KINCOME, FCOST AS KCOST "
                "FROM INFO");
            prepared = true;
        }
        restore();
        if (state == kAllStored) supervisor::updateJobTotals(supervisor::noProgress());
    }
    ~OnCopy() {
        databasePath = benchreports::tenYearPlant().path;
        openDatabase();
    }
    // Back to half the closed splits without totals.
    static void restore() {
        mainDb.execute(
            "UPDATE INFO SET FINCOME = (SELECT KINCOME FROM KEPT WHERE KROW = INFO.rowid), "
            "FCOST = (SELECT KCOST FROM KEPT WHERE KROW = INFO.rowid)");
    }
};

db::Recordset candidates() {
    return mainDb.openRecordset(
        "SELECT FNUMBER, FCOST, FINCOME, FMONEY FROM INFO "
        "WHERE FFINISH <> 0 AND FDATE > ? AND FDATE < ? ORDER BY rowid",
        db::RecordsetType::Snapshot,
        {db::Value::fromDate(db::Date::fromDate(kStart)),
         db::Value::fromDate(db::Date::fromDate(kEnd))});
}

ReportOutput preview() { return ReportOutput::previewWindow(supervisor::noProgress()); }

void BM_RecordBreaker_BareQueries(benchmark::State& state) {
    const OnCopy copy(static_cast<State>(state.range(0)));
    int rows = 0;
    int computed = 0;
    for (auto _ : state) {
        db::Recordset splits = candidates();
        std::set<QString> jobs;
        for (rows = 0; !splits.eof(); splits.moveNext(), ++rows) {
            const db::Value cost = splits.field(1);
            const db::Value income = splits.field(2);
            benchmark::DoNotOptimize(splits.field(3));
            if (cost.isNull() || income.isNull()) jobs.insert(splits.field(0).toString());
        }
        for (const QString& job : jobs) {
            benchmark::DoNotOptimize(supervisor::sumPackagedItems(job));
            benchmark::DoNotOptimize(
                supervisor::jobLaborTotals(job, supervisor::LaborFigure::Minutes));
            benchmark::DoNotOptimize(supervisor::jobMaterialCost(job));
        }
        computed = static_cast<int>(jobs.size());
    }
    state.counters["candidates"] = rows;
    state.counters["jobs_computed"] = computed;
}

void BM_RecordBreaker_Pagination(benchmark::State& state) {
    const OnCopy copy(static_cast<State>(state.range(0)));
    benchreports::registerReports();
    supervisor::RecordBreakerRep(preview(), true, kStart, kEnd, kJobs);
    FrmReport& window = *FrmReport::loaded();
    {
        const benchreports::PagesOnly pagesOnly(supervisor::kRecordBreakerRep);
        for (auto _ : state) {
            if (state.range(0) == kHalfEmptied) {
                state.PauseTiming();
                OnCopy::restore();
                state.ResumeTiming();
            }
            supervisor::RecordBreakerRep(preview(), true, kStart, kEnd, kJobs);
        }
    }
    state.counters["pages"] = window.pages().pageCount();
}

// The pass's one write: the totals of every job it computed, in one
// transaction (the time the file's write lock is held).
void BM_RecordBreaker_Store(benchmark::State& state) {
    const OnCopy copy(kHalfEmptied);
    std::vector<supervisor::TotalsToStore> stores;
    db::Recordset splits = candidates();
    std::set<QString> jobs;
    for (; !splits.eof(); splits.moveNext())
        if (splits.field(1).isNull() || splits.field(2).isNull())
            jobs.insert(splits.field(0).toString());
    for (const QString& job : jobs) stores.push_back({job, 1, 2, db::Currency{3}});
    for (auto _ : state) {
        state.PauseTiming();
        OnCopy::restore();
        state.ResumeTiming();
        supervisor::storeJobTotals(stores);
    }
    state.counters["jobs"] = static_cast<double>(stores.size());
}

void BM_RecordBreaker_FirstPage(benchmark::State& state) {
    const OnCopy copy(kAllStored);
    benchreports::registerReports();
    supervisor::RecordBreakerRep(preview(), true, kStart, kEnd, kJobs);
    FrmReport& window = *FrmReport::loaded();
    for (auto _ : state) window.CmdFst_Click();
}

}  // namespace

BENCHMARK(BM_RecordBreaker_BareQueries)
    ->Arg(kHalfEmptied)
    ->Arg(kAllStored)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordBreaker_Pagination)
    ->Arg(kHalfEmptied)
    ->Arg(kAllStored)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordBreaker_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordBreaker_FirstPage)->Unit(benchmark::kMillisecond);
