// The punch archive on a file of 250,000 cleared punches in one year (2024),
// 50,000 in the years beside it, a few thousand open punches and 2,000 jobs
// in INFO. The runs follow one another on the one file, each from the state
// the one before left: opening Archive Punches (its date lists), archiving
// the year into a new table, restoring it, archiving it into the table that
// is now there, deleting it from the archive with the clean-up, and, with
// the year written again, Delete Punches of the year. Each run is timed
// once: its whole time, the time it holds the write lock (its transaction)
// and how often and how evenly the bar moved. The raw DELETE beside Delete
// Punches shows what the row locks of Database::execute cost.
//
// Apart from these, Archive Punches and Delete Punches opened from the menu
// on the seeded plant of 10,000 and of 1,000,000 punches: their date lists
// grow with the days of the history, and should cost those days only.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench/supervisor/BenchHost.h"
#include "bench/support/PlantGenerator.h"
#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "core/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "supervisor/archive/ArchiveWindows.h"
#include "supervisor/archive/PunchArchiveRuns.h"
#include "supervisor/main/WindowRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;
using supervisor::PunchArchiveRun;

constexpr int kYear = 2024;
constexpr long long kYearPunches = 250'000;
constexpr long long kBesidePunches = 25'000;  // in each of the two years beside it
constexpr long long kOpenPunches = 3'000;
constexpr long long kJobs = 2'000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Fills `count` cleared punches spread evenly over the year, on jobs that
// are no longer in INFO (A0001..A2000); the neighbouring years and the open
// punches use the jobs in INFO as well.
void fillPunches(db::Database& database, int year, long long count, const QString& jobPrefix,
                 bool cleared) {
    const double minutes = QDate(year, 1, 1).daysInYear() * 24.0 * 60.0;
    database.execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FTROUBLE1, "
        "FTROUBLE2, FTROUBLE3, FTROUBLE4, FJOBBABBLE, FSTATION, FSTATIONTYPE, FCLEARED, "
        "FSUPERVISOR, FAUTOLOG) "
        "SELECT 'E' || (i % 60), ? || printf('%04d', 1 + i % 2000), i % 40, 0, "
        "CASE WHEN ? THEN 'Clock Out' ELSE 'Clock In' END, "
        "datetime(?, '+' || CAST(i * ? AS INTEGER) || ' minutes'), 0, 0, 0, 0, 'Cut panels', "
        "1 + i % 12, 'Cutting', ?, 0, 0 FROM n",
        {db::Value::fromDouble(static_cast<double>(count)), db::Value(jobPrefix),
         db::Value::fromBool(cleared), db::Value(QString("%1-01-01 06:00:00").arg(year)),
         db::Value::fromDouble(minutes / static_cast<double>(count)),
         db::Value::fromBool(cleared)});
}

struct Plant {
    QTemporaryDir dir;
    QString path;
};

Plant& plant() {
    static Plant p = [] {
        Plant made;
        made.path = made.dir.filePath("archive.twk");
        buildDatabase(made.path);
        db::Workspace workspace("Fill");
        db::Database database = workspace.openDatabase(made.path);
        {
            db::Transaction transaction(workspace);
            fillPunches(database, kYear - 1, kBesidePunches, "B", true);
            fillPunches(database, kYear, kYearPunches, "A", true);
            fillPunches(database, kYear + 1, kBesidePunches, "B", true);
            fillPunches(database, kYear + 1, kOpenPunches, "B", false);
            database.execute(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO INFO (FNUMBER, FDUP, FFINISH) "
                "SELECT 'B' || printf('%04d', i), 'a', -(i % 2) FROM n",
                {db::Value::fromDouble(kJobs)});
            transaction.commit();
        }
        workspace.close();
        databasePath = made.path;
        openDatabase();
        return made;
    }();
    return p;
}

// The toolbar as a run moves it: how often, and the longest wait between moves.
class MovesCounted : public ProgressSink {
public:
    void ProgressShow(const QString&) override { m_last = Clock::now(); }
    void ProgressHide() override {}
    void progressSet(int, int) override { m_last = Clock::now(); }
    void progressUpdate(std::optional<double>) override {
        ++moves;
        longestWaitMs = std::max(longestWaitMs, msSince(m_last));
        m_last = Clock::now();
    }
    int moves = 0;
    double longestWaitMs = 0;

private:
    Clock::time_point m_last = Clock::now();
};

// One press as the window runs it; the transaction's time is the write lock's.
void press(benchmark::State& state, PunchArchiveRun run, QDate from, QDate to,
           bool cleanUp = false) {
    plant();
    for (auto _ : state) {
        db::Workspace workspace("Archive");
        db::Database database = workspace.openDatabase(databasePath);
        MovesCounted progress;
        Clock::time_point lockStart;
        const Clock::time_point start = Clock::now();
        long long punches = 0;
        // The transaction begins right after the toolbar shows.
        struct Start : ProgressSink {
            ProgressSink& inner;
            Clock::time_point& at;
            Start(ProgressSink& i, Clock::time_point& a) : inner(i), at(a) {}
            void ProgressShow(const QString& s) override {
                inner.ProgressShow(s);
                at = Clock::now();
            }
            void ProgressHide() override { inner.ProgressHide(); }
            void progressSet(int a, int b) override { inner.progressSet(a, b); }
            void progressUpdate(std::optional<double> v) override { inner.progressUpdate(v); }
        } sink(progress, lockStart);
        punches = supervisor::runPunchArchive(run, workspace, database,
                                              supervisor::yearSlices(from, to), sink);
        const double lockMs = msSince(lockStart);
        double cleanUpMs = 0;
        if (cleanUp) {
            const Clock::time_point cleanUpStart = Clock::now();
            supervisor::dropEmptyPunchArchives(database);
            cleanUpMs = msSince(cleanUpStart);
        }
        const double wholeMs = msSince(start);
        workspace.close();
        state.SetIterationTime(wholeMs / 1000.0);
        state.counters["punches"] = static_cast<double>(punches);
        state.counters["write_lock_ms"] = lockMs;
        state.counters["clean_up_ms"] = cleanUpMs;
        state.counters["bar_moves"] = progress.moves;
        state.counters["longest_still_ms"] = progress.longestWaitMs;
    }
}

// The year's punches once more, after a run removed them.
void writeYearAgain() {
    db::Workspace workspace("Fill");
    db::Database database = workspace.openDatabase(plant().path);
    db::Transaction transaction(workspace);
    fillPunches(database, kYear, kYearPunches, "A", true);
    transaction.commit();
    workspace.close();
}

const QDate kFirst(kYear, 1, 1);
const QDate kLast(kYear, 12, 31);

void BM_1_OpenArchivePunch(benchmark::State& state) {
    plant();
    supervisor::WindowRegistry registry;
    supervisor::registerArchiveWindows(registry);
    bench::BenchHost host(registry);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QWidget* window = (*registry.find("ArchivePunch"))(host, {});
        state.SetIterationTime(msSince(start) / 1000.0);
        delete window;
    }
}

void BM_2_ArchiveYearNewTable(benchmark::State& state) {
    press(state, PunchArchiveRun::Archive, kFirst, kLast);
}
void BM_3_RestoreYear(benchmark::State& state) {
    press(state, PunchArchiveRun::Restore, kFirst, kLast);
}
void BM_4_ArchiveYearExistingTable(benchmark::State& state) {
    press(state, PunchArchiveRun::Archive, kFirst, kLast);
}
void BM_5_DeleteFromArchiveWithCleanUp(benchmark::State& state) {
    press(state, PunchArchiveRun::DeleteArchived, kFirst, kLast, true);
}
void BM_6_DeletePunchesOfYear(benchmark::State& state) {
    writeYearAgain();
    press(state, PunchArchiveRun::Delete, kFirst, kLast);
}

// The same rows deleted by SQLite alone, without the row locks, rolled back.
void BM_7_RawDeleteOfYear(benchmark::State& state) {
    writeYearAgain();
    sqlite3* handle = nullptr;
    sqlite3_open(plant().path.toUtf8().constData(), &handle);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(handle,
                     "DELETE FROM PUNCHES WHERE FTIME >= '2024-01-01 00:00:00' AND FTIME < "
                     "'2025-01-01 00:00:00' AND FCLEARED = -1",
                     nullptr, nullptr, nullptr);
        state.counters["punches"] = static_cast<double>(sqlite3_changes(handle));
        state.SetIterationTime(msSince(start) / 1000.0);
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
}

// The seeded plant of about `punches` punches, made once.
const QString& seededPlant(long long punches) {
    static QTemporaryDir dir;
    static std::map<long long, QString> paths;
    QString& path = paths[punches];
    if (path.isEmpty()) {
        path = dir.filePath(QString("plant%1.twk").arg(punches));
        bench::PlantOptions options;
        options.scale = bench::scaleForPunches(punches);
        bench::generatePlant(path, options);
    }
    return path;
}

// From the menu item to the window shown and drawn with its date lists.
void BM_OpenDateLists(benchmark::State& state, const char* name) {
    databasePath = seededPlant(state.range(0));
    openDatabase();
    supervisor::WindowRegistry registry;
    supervisor::registerArchiveWindows(registry);
    bench::BenchHost host(registry);
    const auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    int days = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        host.showChildWindow(name);
        settle();
        state.SetIterationTime(msSince(start) / 1000.0);
        QWidget* window = host.loaded(name);
        if (!window) {
            state.SkipWithError("the window did not open");
            break;
        }
        days = window->findChild<QComboBox*>("cmbStart")->count();
        window->close();
        settle();
    }
    state.counters["days"] = days;
}

#define ONCE(bm) BENCHMARK(bm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
ONCE(BM_1_OpenArchivePunch);
ONCE(BM_2_ArchiveYearNewTable);
ONCE(BM_3_RestoreYear);
ONCE(BM_4_ArchiveYearExistingTable);
ONCE(BM_5_DeleteFromArchiveWithCleanUp);
ONCE(BM_6_DeletePunchesOfYear);
ONCE(BM_7_RawDeleteOfYear);
BENCHMARK_CAPTURE(BM_OpenDateLists, ArchivePunch, "ArchivePunch")
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDateLists, DeletePunch, "DeletePunch")
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runOfficeBenchmarks(argc, argv); }
