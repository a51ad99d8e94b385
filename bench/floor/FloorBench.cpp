// The floor beside the office: a cutting station (bench_floor_station)
// commits a punch every 100 ms while one long office run works on a copy of
// the 1,000,000-punch plant: the export to a new file, Archive Punches over
// eight years in one press, the restore of those years, a job import of
// 10,000 jobs of two splits, Update Job Totals over every closed split.
// Counters: failed_saves (the station's saves that failed), longest_wait_ms
// (the longest a save took, waiting for the file included) and
// longest_hold_ms (the longest the office process held its lock on the file
// at a stretch). Aim: 0, under 1000, under 1000.
//
// The plant is generated once into a temporary folder (about 10 s), or read
// from the file named by TARNWICK_PLANT_1M (make_plant <file> 1 1.614).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/floor/LockWatch.h"
#include "bench/support/PlantGenerator.h"
#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "core/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/files/FilePlacement.h"
#include "supervisor/archive/PunchArchiveRuns.h"
#include "supervisor/exchange/ExportCopy.h"
#include "supervisor/exchange/JobImport.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTotals.h"

namespace {

using Clock = std::chrono::steady_clock;

const QDate kArchiveFrom(2010, 1, 1);
const QDate kArchiveTo(2017, 12, 31);

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

const QString& plantFile() {
    static const QString path = [] {
        const QString given = qEnvironmentVariable("TARNWICK_PLANT_1M");
        if (!given.isEmpty() && QFile::exists(given)) return given;
        const QString made = tempDir().filePath("plant1m.twk");
        bench::PlantOptions options;
        options.scale = bench::scaleForPunches(1'000'000);
        const bench::PlantSummary summary = bench::generatePlant(made, options);
        std::fprintf(stderr, "plant of %lld punches made in %.1f s\n", summary.punches,
                     summary.seconds);
        return made;
    }();
    return path;
}

class SilentProgress : public ProgressSink {
public:
    void ProgressShow(const QString&) override {}
    void ProgressHide() override {}
    void progressSet(int, int) override {}
    void progressUpdate(std::optional<double>) override {}
};

QString livePath() { return QDir(tempDir().path()).canonicalPath() + "/live.twk"; }

// A fresh copy of the plant as the program's file, opened as at start-up.
void freshLiveFile() {
    mainDb = db::Database();
    mainWorkspace.close();
    QFile::remove(livePath());
    QFile::remove(livePath() + "-journal");
    QFile::copy(plantFile(), livePath());
    databasePath = livePath();
    openDatabase();
}

void execute(const QString& sql) { mainDb.execute(sql); }

// The jobs of the eight years gone from INFO (as the job archive leaves
// them), so that their punches may be archived.
void withoutOldJobs() { execute("DELETE FROM INFO WHERE FNUMBER < '18-'"); }

long long archiveRun(supervisor::PunchArchiveRun run) {
    db::Workspace workspace("Archive");
    db::Database database = workspace.openDatabase(databasePath);
    SilentProgress progress;
    const long long moved = supervisor::runPunchArchive(
        run, workspace, database, supervisor::yearSlices(kArchiveFrom, kArchiveTo), progress);
    workspace.close();
    return moved;
}

struct StationReport {
    long long saves = 0;
    long long failed = 0;
    double longestMs = 0;
};

// Runs `work` with the station punching beside it, from a little before to
// a little after, and sets the case's counters.
void besideTheFloor(benchmark::State& state, const std::function<void()>& prepare,
                    const std::function<void()>& work) {
    StationReport station;
    double hold = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshLiveFile();
        if (prepare) prepare();
        const QString job = [] {
            db::Recordset rs = mainDb.openRecordset(
                "SELECT FNUMBER FROM INFO WHERE FFINISH = ? ORDER BY FNUMBER DESC",
                db::RecordsetType::Snapshot, {db::Value::fromBool(false)});
            return rs.eof() ? QString("J1") : rs.field(0).toString();
        }();
        QProcess peer;
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(QDir(QCoreApplication::applicationDirPath()).filePath("bench_floor_station"),
                   {databasePath, "99", "100", job, "F01"});
        peer.waitForStarted();
        peer.waitForReadyRead(60'000);
        peer.readLine();  // "ready"
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        bench::LockWatch::watch(databasePath);
        state.ResumeTiming();
        work();
        state.PauseTiming();
        hold = std::max(hold, bench::LockWatch::longestHoldMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        peer.write("stop\n");
        peer.closeWriteChannel();
        peer.waitForFinished(60'000);
        StationReport report;
        if (std::sscanf(peer.readAllStandardOutput().constData(),
                        "saves %lld failed %lld longest_ms %lf", &report.saves, &report.failed,
                        &report.longestMs) != 3)
            state.SkipWithError("the station did not report");
        station.saves += report.saves;
        station.failed += report.failed;
        station.longestMs = std::max(station.longestMs, report.longestMs);
        state.ResumeTiming();
    }
    state.counters["saves"] = static_cast<double>(station.saves);
    state.counters["failed_saves"] = static_cast<double>(station.failed);
    state.counters["longest_wait_ms"] = station.longestMs;
    state.counters["longest_hold_ms"] = hold;
}

void BM_Export(benchmark::State& state) {
    const QString target = tempDir().filePath("export.mdb");
    besideTheFloor(state, {}, [&] {
        supervisor::exportDatabase(target, databasePath, files::Replace::Allowed);
    });
}

void BM_ArchiveEightYears(benchmark::State& state) {
    long long moved = 0;
    besideTheFloor(state, withoutOldJobs,
                   [&] { moved = archiveRun(supervisor::PunchArchiveRun::Archive); });
    state.counters["punches"] = static_cast<double>(moved);
}

void BM_RestoreEightYears(benchmark::State& state) {
    long long moved = 0;
    besideTheFloor(
        state,
        [] {
            withoutOldJobs();
            archiveRun(supervisor::PunchArchiveRun::Archive);
        },
        [&] { moved = archiveRun(supervisor::PunchArchiveRun::Restore); });
    state.counters["punches"] = static_cast<double>(moved);
}

// 10,000 new jobs of two splits, every field set, in a file of their own.
const QString& importSource() {
    static const QString path = [] {
        const QString file = tempDir().filePath("jobs.mdb");
        createDatabase(file);
        db::Workspace workspace("Seed");
        db::Database source = workspace.openDatabase(file);
        source.execute(
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x + 1 < 20000) "
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FPERSONS, "
            "FGROUP, FQTY, FREM, FFINISH, FDATE, FBEGIN) SELECT printf('N%05d', x / 2), "
            "char(97 + x % 2), 'INV1', 'Imported ' || x, 9.5, 1.5, 1, 2, 3, 100, 100, 0, "
            "'2025-12-01 00:00:00', '2025-11-20 00:00:00' FROM n");
        workspace.close();
        return file;
    }();
    return path;
}

void BM_ImportJobs(benchmark::State& state) {
    const QString source = importSource();
    besideTheFloor(state, {}, [&] {
        supervisor::JobImport import(source, databasePath);
        supervisor::ImportMapping mapping;
        mapping.table = "INFO";
        for (int i = 0; i < supervisor::kImportFields; ++i)
            mapping.fields[i] = QString::fromLatin1(supervisor::importFields()[i].field);
        const QStringList jobs = import.sourceJobs(mapping);
        const QStringList own = import.ownJobs();
        std::vector<supervisor::PlannedJob> plan;
        for (const QString& job : jobs)
            plan.push_back({job, own.contains(job, Qt::CaseInsensitive)
                                     ? supervisor::JobAction::Replace
                                     : supervisor::JobAction::Append});
        if (const auto failure = import.importJobs(mapping, plan))
            state.SkipWithError(qPrintable(failure->description));
    });
}

void BM_JobTotals(benchmark::State& state) {
    int updated = 0;
    besideTheFloor(state, {}, [&] {
        SilentProgress progress;
        updated = supervisor::updateJobTotals(progress).updated;
    });
    state.counters["splits"] = updated;
}

// What a job totals run reads, without computing or writing: the closed
// splits, and for each the statements of its job's figures read to the end.
void BM_JobTotalsBareQueries(benchmark::State& state) {
    freshLiveFile();
    int splits = 0;
    for (auto _ : state) {
        db::Recordset closed = mainDb.openRecordset(
            "SELECT FNUMBER, FDUP, FMONEY, FINCOME, FCOST FROM INFO "
            "WHERE FFINISH = ?",
            db::RecordsetType::Dynaset, {db::Value::fromBool(true)});
        splits = closed.recordCount();
        for (; !closed.eof(); closed.moveNext()) {
            const db::Value job = closed.field("FNUMBER");
            for (const char* sql : {
                     "SELECT SUM(FBITEMS + FAITEMS) AS total FROM PUNCHES WHERE FJOB = ? AND "
                     "FSTATIONTYPE = 'Packaging'",
                     "SELECT FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FAITEMS, FBITEMS FROM "
                     "PUNCHES WHERE FJOB = ? ORDER BY FSTATIONTYPE, FEMPLOYEE, FTIME, rowid",
                     "SELECT CUTS.FIN_PLY, CUTS.FTOT_PLY, CUTS.FTOT_UNITS, SUM(MATIND.FINCHES) "
                     "AS perInch, SUM(MATIND.FPRICE) AS price FROM CUTS LEFT JOIN MATIND ON "
                     "MATIND.FMATERIAL = CUTS.FMATERIAL WHERE CUTS.FJOB = ? GROUP BY CUTS.rowid "
                     "ORDER BY CUTS.rowid",
                 }) {
                db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, {job});
                for (; !rows.eof(); rows.moveNext()) benchmark::DoNotOptimize(rows.field(0));
            }
        }
    }
    state.counters["splits"] = splits;
}

}  // namespace

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ArchiveEightYears)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RestoreEightYears)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportJobs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JobTotals)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JobTotalsBareQueries)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    bench::LockWatch::install();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
