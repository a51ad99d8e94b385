// The export to a new database file on a plant of 1,000,000 PUNCHES, 200,000
// CUTS and 20,000 INFO rows: the whole export, and how long the live file
// stays held for reading (the stations' commits wait meanwhile). An import
// press of 1,000 new jobs of three splits: the whole press (the job lists
// read, then the writes) and its write transaction. And the spreadsheet
// export of 32,765 INFO rows, with pending events after every row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "supervisor/exchange/ExportCopy.h"
#include "supervisor/exchange/JobImport.h"
#include "supervisor/exchange/SheetExport.h"
#include "supervisor/reporting/ReportOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so changes to the system time cannot skew a measured span; the result is
// in fractional milliseconds.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Narrows to int before wrapping; the plant's counts, up to 1,000,000, fit.
db::Value count(long long n) { return db::Value::fromLong(static_cast<int>(n)); }

// Rows made by one statement each: `n` numbers x from 0, one row per x.
void fill(db::Database& database, const QString& insert, const QString& select, long long n) {
    // The recursive CTE stops once x reaches n - 1, so n = 3 yields x = 0, 1, 2 and one row each;
    // the seed row x = 0 is always produced, so an n of 0 or less still inserts one row. The
    // single bound parameter is n.
    database.execute(insert +
                         " WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n "
                         "WHERE x < ? - 1) " +
                         select + " FROM n",
                     {count(n)});
}

// The temporary folder member owns the seeded file and every output file named through file(), and
// removes them all when the Plant is destroyed.
class Plant {
public:
    // All six tables are filled inside one transaction and committed together; the seeding
    // workspace is closed so each benchmark opens its own connection.
    Plant() {
        m_path = m_dir.filePath("plant.twk");
        createDatabase(m_path);
        db::Workspace workspace("Seed");
        db::Database database = workspace.openDatabase(m_path);
        workspace.beginTrans();
        // Each x gives one punch: 60 employees E0..E59, job numbers J00000..J19999 matching
        // INFO's, stations 1..8, times 7 minutes apart. Even x are clock-ins with null items and
        // description, since the CASE has no ELSE; odd x are clock-outs.
        fill(database,
             "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FINOUT, FTIME, FJOBBABBLE, FSTATION, "
             "FSTATIONTYPE, FCLEARED)",
             "SELECT 'E' || (x % 60), printf('J%05d', x % 20000), CASE x % 2 WHEN 1 THEN x % 50 "
             "END, CASE x % 2 WHEN 0 THEN 'Clock In' ELSE 'Clock Out' END, strftime('%Y-%m-%d "
             "%H:%M:%S', '2015-01-01', '+' || (x * 7) || ' minutes'), CASE x % 2 WHEN 1 THEN "
             "'Cut panels' END, x % 8 + 1, 'Cutting', -1",
             1'000'000);
        // Cuts are 35 minutes apart, on the same jobs and employees, with 300 material names that
        // MATIND defines.
        fill(database,
             "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, "
             "FTOT_PLY, FTOT_UNITS, FPRICE)",
             "SELECT 'E' || (x % 60), printf('J%05d', x % 20000), strftime('%Y-%m-%d %H:%M:%S', "
             "'2015-01-01', '+' || (x * 35) || ' minutes'), x % 8 + 1, 'Material ' || (x % 300), "
             "1, 60.5, 10, 10, 0.25",
             200'000);
        // x % 2 * -1 alternates FFINISH between 0 and -1; FINVNO takes 600 values, each of which
        // INVID defines.
        fill(database,
             "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FQTY, "
             "FREM, FFINISH, FDATE, FBEGIN)",
             "SELECT printf('J%05d', x), 'a', 'INV' || (x % 600), 'Job ' || x, 19.99, 2.5, x % 9, "
             "100, 10, x % 2 * -1, '2025-01-01 00:00:00', '2024-12-01 08:00:00'",
             20'000);
        // 'INV' || (x % 600) over 6,000 rows gives each inventory id ten rows.
        fill(database, "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY)",
             "SELECT 'INV' || (x % 600), 'Material ' || (x % 300), '_', 0, 12, 2", 6'000);
        fill(database, "INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES)",
             "SELECT 'Material ' || x, 0.25, -1", 300);
        fill(database, "INSERT INTO EMPLOY (FID, FNAME, FACTIVE)",
             "SELECT 'E' || x, 'Employee ' || x, -1", 60);
        // Nothing is visible to other connections until this commit.
        workspace.commitTrans();
        workspace.close();
    }
    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Seeded once, on first call, and shared by the export and the import press; the press deletes its
// own rows each iteration, so the plant stays as seeded.
const Plant& plant() {
    static const Plant seeded;
    return seeded;
}

void BM_Export(benchmark::State& state) {
    const Plant& live = plant();
    const QString target = live.file("export.mdb");
    std::vector<double> held;
    for (auto _ : state) {
        // Set at the Reading step; the Begun step records the span since then, one entry per
        // iteration.
        Clock::time_point reading;
        supervisor::exportDatabase(target, live.path(), files::Replace::Allowed,
                                   [&](supervisor::CopyStep step, int) {
                                       if (step == supervisor::CopyStep::Reading)
                                           reading = Clock::now();
                                       if (step == supervisor::CopyStep::Begun)
                                           held.push_back(msSince(reading));
                                   });
    }
    // Only the longest of the iterations is reported; the file size is that of the last export, in
    // decimal megabytes.
    double longest = 0;
    for (double ms : held) longest = std::max(longest, ms);
    state.counters["live_held_ms"] = longest;
    state.counters["file_mb"] = double(QFile(target).size()) / 1e6;
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A source of 1,000 jobs of three splits, and an own file of the plant's
// 20,000 jobs, which the press does not touch.
void BM_ImportPress(benchmark::State& state) {
    const Plant& own = plant();
    const QString source = own.file("source.mdb");
    // Built once per process; a rerun in the same process reuses the file.
    if (!QFile::exists(source)) {
        createDatabase(source);
        db::Workspace workspace("Seed");
        db::Database database = workspace.openDatabase(source);
        // printf('N%04d', x / 3) with char(97 + x % 3) gives N0000..N0999, each with splits a, b,
        // c; x = 4 gives N0001, 'b'. The N prefix keeps them apart from the plant's J numbers.
        fill(database,
             "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, "
             "FPERSONS, FGROUP, FQTY, FREM, FFINISH, FDATE, FBEGIN)",
             "SELECT printf('N%04d', x / 3), char(97 + x % 3), 'INV1', 'Imported ' || x, 9.5, 1.5, "
             "1, 2, 3, 30, 30, 0, '2026-01-01 00:00:00', '2025-12-01 08:00:00'",
             3'000);
        workspace.close();
    }
    // Maps each import field to the column of the same name in the source's INFO.
    supervisor::ImportMapping mapping;
    mapping.table = "INFO";
    for (int i = 0; i < supervisor::kImportFields; ++i)
        mapping.fields[i] = QString::fromLatin1(supervisor::importFields()[i].field);

    std::vector<double> writes;
    for (auto _ : state) {
        // The three list reads are timed as part of the press but only the source jobs are used;
        // the write transaction alone is timed through start.
        supervisor::JobImport import(source, own.path());
        const QStringList jobs = import.sourceJobs(mapping);
        import.ownJobs();
        import.rowsWithoutJobNumber(mapping);
        std::vector<supervisor::PlannedJob> plan;
        // Every job is appended, because the undo below leaves no N job in the plant.
        for (const QString& job : jobs) plan.push_back({job, supervisor::JobAction::Append});
        const Clock::time_point start = Clock::now();
        // A result that tests true is a failure; the iteration's time is still recorded.
        if (import.importJobs(mapping, plan)) state.SkipWithError("the press failed");
        writes.push_back(msSince(start));

        // Excluded from timing: deleting every N-numbered INFO row returns the plant to its seeded
        // rows before the next append.
        state.PauseTiming();
        db::Workspace workspace("Undo");
        workspace.openDatabase(own.path()).execute("DELETE FROM INFO WHERE FNUMBER LIKE 'N%'");
        workspace.close();
        state.ResumeTiming();
    }
    double sum = 0;
    for (double ms : writes) sum += ms;
    // Mean over the recorded iterations, five here.
    state.counters["write_ms"] = sum / double(writes.size());
}
BENCHMARK(BM_ImportPress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// JobInfo.xls of the most records a file holds, every field filled.
void BM_SheetExport(benchmark::State& state) {
    QTemporaryDir dir;
    // Unlike the cases above, this one works through the program's global database path and
    // connection, which exportSheet reads from.
    databasePath = dir.filePath("jobs.twk");
    createDatabase(databasePath);
    openDatabase();
    // Fills as many rows as kMaxSheetRecords allows, every field set.
    fill(mainDb,
         "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FPERSONS, "
         "FGROUP, FQTY, FREM, FFINISH, FDATE, FBEGIN, FCOST, FINCOME)",
         "SELECT printf('J%05d', x), 'a', 'INV' || (x % 600), 'Job description number ' || x, "
         "19.99, 2.5, x % 9, 2, 3, 100, x % 100, x % 2 * -1, '2025-01-01 00:00:00', "
         "'2024-12-01 08:00:00', 1234.5678, 1999",
         supervisor::kMaxSheetRecords);
    for (auto _ : state) {
        // A false return marks the run as failed.
        if (!supervisor::exportSheet(supervisor::sheetFiles()[0], dir.path(),
                                     supervisor::noProgress(), {}))
            state.SkipWithError("the file was not written");
    }
    state.counters["file_mb"] = double(QFile(dir.filePath("JobInfo.xls")).size()) / 1e6;
    // Closed before the temporary folder is removed at the end of scope.
    mainDb.close();
}
BENCHMARK(BM_SheetExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Pending window events run during the spreadsheet export.
    QCoreApplication app(argc, argv);
    // Initialize removes the benchmark's own flags from argc and argv, after the application has
    // taken its own.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
