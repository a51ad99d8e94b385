// The job computations of one job, and a job totals run over 200 closed
// splits, on files holding 10,000 and 1,000,000 PUNCHES rows (a tenth as many
// CUTS rows) over 1,000 jobs. The 200 jobs of the closed splits keep ten
// punches and one cut row each at both sizes; the rest of the rows belong to
// the other 800 jobs, so a figure that grows from one size to the other grows
// with the table, not with the job.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <QTemporaryDir>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "core/Startup.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTotals.h"

namespace {

constexpr int kJobs = 1000;
constexpr int kClosedJobs = 200;
constexpr int kPunchesPerClosedJob = 10;
const char* const kMeasuredJob = "J0100";

class SeededFile {
public:
    explicit SeededFile(long long punches) {
        m_path = m_dir.filePath("bench.twk");
        createDatabase(m_path);
        databasePath = m_path;
        openDatabase();
        const auto count = [](long long n) { return db::Value::fromLong(static_cast<int>(n)); };
        mainWorkspace.beginTrans();
        // Jobs J0000..J0999 with one split each; the first 200 are closed.
        mainDb.execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FMONEY, FFINISH) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < ? - 1) "
            "SELECT printf('J%04d', x), 'a', 'INV1', 2.5, CASE WHEN x < ? THEN -1 ELSE 0 END "
            "FROM n",
            {count(kJobs), count(kClosedJobs)});
        mainDb.execute(
            "INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 39) "
            "SELECT 'Material ' || x, 0.05 + x / 100.0, CASE x % 2 WHEN 0 THEN -1 ELSE 0 END "
            "FROM n");
        // Punches of a job come in clock-in/clock-out pairs of one employee,
        // half an hour apart, alternately at cutting and packaging.
        const QString punchColumns =
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FSTATION, "
            "FSTATIONTYPE, FCLEARED, FSUPERVISOR) ";
        const QString punchValues =
            "SELECT 'E' || (k / 2 % 5), printf('J%04d', job), "
            "CASE k % 2 WHEN 1 THEN 10 END, CASE k % 2 WHEN 1 THEN 1 END, "
            "CASE k % 2 WHEN 0 THEN 'Clock In' ELSE 'Clock Out' END, "
            "strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', '+' || (job * 1440 + k * 30) || "
            "' minutes'), k % 3 + 1, CASE k / 2 % 2 WHEN 0 THEN 'Cutting' ELSE 'Packaging' END, "
            "-1, 0 FROM m";
        const long long closedPunches = kClosedJobs * kPunchesPerClosedJob;
        mainDb.execute(
            punchColumns +
                "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n "
                "WHERE x < ? - 1), m(job, k) AS (SELECT x / ?, x % ? FROM n) " +
                punchValues,
            {count(closedPunches), count(kPunchesPerClosedJob), count(kPunchesPerClosedJob)});
        const int otherJobs = kJobs - kClosedJobs;
        mainDb.execute(punchColumns +
                           "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n "
                           "WHERE x < ? - 1), m(job, k) AS (SELECT ? + x % ?, x / ? FROM n) " +
                           punchValues,
                       {count(punches - closedPunches), count(kClosedJobs), count(otherJobs),
                        count(otherJobs)});
        const QString cuts =
            "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, "
            "FTOT_PLY, FTOT_UNITS) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < ? - 1) "
            "SELECT 'E' || (x % 5), printf('J%04d', ? + x % ?), "
            "strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', '+' || x || ' minutes'), 1, "
            "'Material ' || (x % 40), 1, 60, 10, 10 FROM n";
        mainDb.execute(cuts, {count(kClosedJobs), db::Value::fromLong(0), count(kClosedJobs)});
        mainDb.execute(cuts,
                       {count(punches / 10 - kClosedJobs), count(kClosedJobs), count(otherJobs)});
        mainWorkspace.commitTrans();
    }

    void makeMain() {
        databasePath = m_path;
        openDatabase();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void useFileWith(long long punches) {
    static std::map<long long, std::unique_ptr<SeededFile>> files;
    auto& file = files[punches];
    if (!file) file = std::make_unique<SeededFile>(punches);
    file->makeMain();
}

void label(benchmark::State& state) {
    state.SetLabel(QString("%1 punches").arg(state.range(0)).toStdString());
}

// Each figure is checked once against what the seed gives the measured job:
// five half-hour spans, two packaging clock-outs of 11 units, and one cut row
// of 10 plies of 60 inches of a material priced 0.25 per inch.
void BM_JobLaborTotals(benchmark::State& state) {
    useFileWith(state.range(0));
    double minutes = 0;
    for (auto _ : state)
        minutes = supervisor::jobLaborTotals(kMeasuredJob, supervisor::LaborFigure::Minutes);
    if (minutes != 150) state.SkipWithError("unexpected labour minutes");
    label(state);
}

void BM_JobMaterialCost(benchmark::State& state) {
    useFileWith(state.range(0));
    db::Currency cost;
    for (auto _ : state) cost = supervisor::jobMaterialCost(kMeasuredJob);
    if (cost.units != 150'0000) state.SkipWithError("unexpected material cost");
    label(state);
}

void BM_SumPackagedItems(benchmark::State& state) {
    useFileWith(state.range(0));
    double items = 0;
    for (auto _ : state) items = supervisor::sumPackagedItems(kMeasuredJob);
    if (items != 22) state.SkipWithError("unexpected packaged items");
    label(state);
}

// The progress toolbar of a run without a window.
class NoToolbar : public ProgressSink {
public:
    void ProgressShow(const QString&) override {}
    void ProgressHide() override {}
    void progressSet(int, int) override {}
    void progressUpdate(std::optional<double>) override {}
};

// The job totals run of the office program: per closed split its income and
// cost, each row written on its own.
void BM_JobTotalsRun(benchmark::State& state) {
    useFileWith(state.range(0));
    NoToolbar toolbar;
    for (auto _ : state) {
        const supervisor::JobTotalsOutcome outcome = supervisor::updateJobTotals(toolbar);
        if (outcome.updated != kClosedJobs)
            state.SkipWithError("not every closed split was updated");
    }
    label(state);
}

BENCHMARK(BM_JobLaborTotals)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobMaterialCost)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumPackagedItems)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobTotalsRun)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
