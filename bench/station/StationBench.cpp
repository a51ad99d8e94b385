// The cutting station's busiest database work on plant histories of 10,000
// punches (two months), ten years (about 634,000) and 1,000,000 punches
// (sixteen years), all from the seeded generator: choosing an employee
// (loadEmployeePunches), a punch-out confirmation with three material-use
// lines, the clocked-in views; and eight station processes punching as fast
// as they can for a minute on the largest file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/support/PlantGenerator.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station/StationMainForm.h"
#include "station/StationQueries.h"
#include "station/cutting/CuttingProgram.h"
#include "station/cutting/CuttingPunch.h"
#include "station/cutting/CuttingPunchin.h"
#include "station/views/ViewQueries.h"

namespace {

// A zero argument is the key for the generator's own scale: plant() passes scale 1.0 instead of
// scaleForPunches(0), and label() prints "ten years" instead of a count.
constexpr long long kTenYears = 0;  // the argument that stands for scale 1

// One directory holds every plant file and the eight-station copy; being static it lasts until the
// program ends, so a plant made for one benchmark is reused by the next.
QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

// Made once per benchmark argument by plant(); entries[i] is the combo box text of ids[i], and
// both hold fewer than two items if the file has fewer suitable employees.
struct Plant {
    QString path;
    QDate lastDay;
    QString job;  // a job still open at the end
    // Two cutting employees of station 1 whose open punches are all at station 1.
    QStringList entries;
    QStringList ids;
};

// First column of the first row, or an empty string when the query returns no row.
QString text(const QString& sql, const db::Params& params = {}) {
    db::Recordset rs = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    return rs.eof() ? QString() : rs.field(0).toString();
}

// An employee who joined two months before the plant's last day, with the
// same 240 punches in every file: what the history reads is then the same,
// and only the table around it grows.
const QString kHistoryEmployee = QStringLiteral("H01");

// Rows i = 0..239: even i is a Clock In, odd i a Clock Out with 12 in FAITEMS; the job is H-(i /
// 8), the day i / 4 after the start and the hour 7 + 2 * (i % 4). For i = 5 that is a Clock Out on
// job H-0, one day in, at 09:00.
void seedHistoryEmployee(QDate lastDay) {
    mainDb.execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, 'Hale, Harriet', -1)",
                   {db::Value(kHistoryEmployee)});
    mainDb.execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 240) "
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FINOUT, FTIME, FSTATION, FSTATIONTYPE, "
        "FCLEARED) SELECT ?, 'H-' || (i / 8), CASE i % 2 WHEN 1 THEN 12 END, "
        "CASE i % 2 WHEN 0 THEN 'Clock In' ELSE 'Clock Out' END, "
        "datetime(?, '+' || (i / 4) || ' days', '+' || (7 + 2 * (i % 4)) || ' hours'), 1, "
        "'Cutting', -1 FROM n",
        {db::Value(kHistoryEmployee),
         db::Value(lastDay.addDays(-60).toString("yyyy-MM-dd") + " 00:00:00")});
}

// Builds the file for an argument on first use and caches it; every call then makes that file the
// main database again and sets station 1, because the benchmarks share these globals and the
// previous benchmark may have left another plant open.
Plant& plant(long long punches) {
    static std::map<long long, std::unique_ptr<Plant>> plants;
    auto& slot = plants[punches];
    if (!slot) {
        slot = std::make_unique<Plant>();
        Plant& p = *slot;
        p.path = tempDir().filePath(QStringLiteral("plant%1.twk").arg(punches));
        bench::PlantOptions options;
        options.scale = punches == kTenYears ? 1.0 : bench::scaleForPunches(punches);
        p.lastDay = options.lastDay;
        const bench::PlantSummary summary = bench::generatePlant(p.path, options);
        std::fprintf(stderr, "plant of %lld punches made in %.1f s\n", summary.punches,
                     summary.seconds);
        databasePath = p.path;
        openDatabase();
        seedHistoryEmployee(p.lastDay);
        // The highest FNUMBER among unfinished jobs.
        p.job = text("SELECT FNUMBER FROM INFO WHERE FFINISH = ? ORDER BY FNUMBER DESC",
                     {db::Value::fromBool(false)});
        // Active employees whose ID starts with C and who have no uncleared punch at any station
        // but 1, in ID order.
        db::Recordset employees = mainDb.openRecordset(
            "SELECT FID, FNAME FROM EMPLOY WHERE FID LIKE 'C%' AND FACTIVE = ? AND FID NOT IN "
            "(SELECT FEMPLOYEE FROM PUNCHES WHERE FCLEARED = ? AND FSTATION <> 1) ORDER BY FID",
            db::RecordsetType::Snapshot, {db::Value::fromBool(true), db::Value::fromBool(false)});
        for (; !employees.eof() && p.ids.size() < 2; employees.moveNext()) {
            const QString id = employees.field("FID").toString();
            // Station 1 is the home of C01, C05, C09, ...
            if ((id.mid(1).toInt() - 1) % 4 != 0) continue;
            p.ids << id;
            p.entries << station::employeeEntry(employees.field("FNAME").toString(), id);
        }
    }
    databasePath = slot->path;
    openDatabase();
    stationNumber = 1;
    return *slot;
}

long long argumentRows(const benchmark::State& state) { return state.range(0); }

std::string label(long long punches) {
    return punches == kTenYears ? "ten years" : QString("%1 punches").arg(punches).toStdString();
}

// Alternates between the two employees so each timed setCurrentIndex really changes the selection,
// since setting the current index again emits no change signal. Any unexpected dialog ends the run
// through the failure handler.
void BM_ChooseEmployee(benchmark::State& state) {
    Plant& p = plant(argumentRows(state));
    ui::ScriptedDialogs dialogs;
    dialogs.setFailureHandler(
        [&state](const QString& what) { state.SkipWithError(qPrintable(what)); });
    cutting::CuttingProgram program;
    station::StationMainForm main(program);
    cutting::CuttingPunchin punch(main);
    punch.load();
    auto* employees = punch.findChild<QComboBox*>("CmbEmployee");
    const int first = employees->findText(p.entries.value(0));
    const int second = employees->findText(p.entries.value(1));
    // After SkipWithError before the loop, the state loop runs no iteration, so index -1 is never
    // set.
    if (first < 0 || second < 0) state.SkipWithError("no employees to choose");
    int i = 0;
    for (auto _ : state) employees->setCurrentIndex(i++ % 2 ? second : first);
    state.SetLabel(label(argumentRows(state)));
}

// Each iteration first inserts, untimed, an uncleared Clock In an hour before the punch time, so
// the timed save has an open punch-in to close.
void BM_PunchOut(benchmark::State& state) {
    Plant& p = plant(argumentRows(state));
    cutting::CuttingPunch punch;
    punch.employeeId = p.ids.value(0);
    punch.job = p.job;
    punch.punch = station::PunchDirection::Out;
    punch.units = 12;
    punch.description = "Cut panels";
    punch.stationnum = 1;
    punch.stationtype = "Cutting";
    for (const char* material : {"Denim 12oz Black", "Lining 4oz Grey", "Thread 69 Black"})
        punch.lines.push_back({material, 1, 60, 10, 10});
    for (auto _ : state) {
        state.PauseTiming();
        punch.punchtime = QDateTime::currentDateTime();
        mainDb.execute(
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, "
            "FCLEARED, FSUPERVISOR) VALUES (?, ?, 'Clock In', ?, 1, 'Cutting', 0, 0)",
            {db::Value(punch.employeeId), db::Value(punch.job),
             db::Value::fromDateTime(punch.punchtime.addSecs(-3600))});
        state.ResumeTiming();
        if (cutting::saveCuttingPunch(punch) != cutting::SaveResult::Saved)
            state.SkipWithError("the punch was not saved");
    }
    state.SetLabel(label(argumentRows(state)));
}

void BM_ClockedInNow(benchmark::State& state) {
    plant(argumentRows(state));
    for (auto _ : state) benchmark::DoNotOptimize(station::clockedInNow().size());
    state.SetLabel(label(argumentRows(state)));
}

// Asks for the plant's last generated day, so the query date is fixed by the generator's options
// rather than the clock.
void BM_ClockedInToday(benchmark::State& state) {
    Plant& p = plant(argumentRows(state));
    for (auto _ : state) benchmark::DoNotOptimize(station::clockedInOn(p.lastDay).size());
    state.SetLabel(label(argumentRows(state)));
}

// An employee's punch history, as the history window reads it.
void BM_EmployeeHistory(benchmark::State& state) {
    plant(argumentRows(state));
    const QString fields =
        "FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FJOBBABBLE, FTROUBLE1, FTROUBLE2, FTROUBLE3, "
        "FTROUBLE4, FSTATION, FSTATIONTYPE, FSUPERVISOR";
    const station::HistoryQuery query =
        station::punchHistoryQuery("FEMPLOYEE", fields, kHistoryEmployee);
    int rows = 0;
    // rows keeps the last iteration's count, checked once after the loop; reading a column of
    // every row makes each iteration fetch the whole result, not only count it.
    for (auto _ : state) {
        db::Recordset rs =
            mainDb.openRecordset(query.sql, db::RecordsetType::Snapshot, query.params);
        rows = rs.recordCount();
        for (; !rs.eof(); rs.moveNext()) benchmark::DoNotOptimize(rs.field(4));
    }
    if (rows != 240) state.SkipWithError("not the employee's 240 punches");
    state.SetLabel(label(argumentRows(state)));
}

// Eight cutting stations (numbers 1 to 8, three employees each) punch in
// and out with two material lines as fast as they can for a minute, on a
// copy of the largest file: how many saves, how many failed.
void BM_EightStations(benchmark::State& state) {
    // range(0) is the run length in seconds given to each peer, not a punch count; the plant is
    // the largest one.
    const Plant& p = plant(1'000'000);
    const int seconds = static_cast<int>(state.range(0));
    long long saved = 0, failed = 0, refused = 0;
    for (auto _ : state) {
        // A fresh copy each iteration, untimed, so punches saved by an earlier run do not carry
        // over; the old copy is removed first because QFile::copy does not overwrite an existing
        // file.
        state.PauseTiming();
        const QString copy = tempDir().filePath("stations.twk");
        QFile::remove(copy);
        QFile::copy(p.path, copy);
        state.ResumeTiming();
        std::vector<std::unique_ptr<QProcess>> stations;
        for (int s = 0; s < 8; ++s) {
            QStringList args = {copy, QString::number(s + 1), QString::number(seconds), p.job};
            // Station s + 1 gets three zero-padded IDs from 3s + 1: s = 0 gives C01, C02, C03 and
            // s = 7 gives C22, C23, C24.
            for (int e = 0; e < 3; ++e)
                args << QStringLiteral("C%1").arg(s * 3 + e + 1, 2, 10, QLatin1Char('0'));
            auto process = std::make_unique<QProcess>();
            // The peers' stderr is passed through; their stdout is kept for the one-line report.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(
                QDir(QCoreApplication::applicationDirPath()).filePath("bench_station_peer"), args);
            stations.push_back(std::move(process));
        }
        for (auto& station : stations) {
            // Waits for each process in turn, up to the run length plus two minutes: 180,000 ms
            // for 60 s.
            station->waitForFinished(seconds * 1000 + 120'000);
            long long s = 0, f = 0, r = 0;
            if (std::sscanf(station->readAllStandardOutput().constData(),
                            "saved %lld failed %lld refused %lld", &s, &f, &r) != 3)
                state.SkipWithError("a station did not report");
            saved += s;
            failed += f;
            refused += r;
        }
    }
    state.counters["saves"] = static_cast<double>(saved);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["refused"] = static_cast<double>(refused);
    // Share of attempted saves that failed, refusals left out, and 0 when nothing was attempted:
    // 9,900 saved and 100 failed give 1.0.
    state.counters["failed_pct"] = saved + failed ? 100.0 * failed / (saved + failed) : 0;
    state.SetLabel("1000000 punches");
}

}  // namespace

// Each data benchmark runs on three files: 10,000 punches, the generator's ten years (argument 0)
// and 1,000,000 punches.
BENCHMARK(BM_ChooseEmployee)
    ->Arg(10'000)
    ->Arg(kTenYears)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2)
    ->MinTime(1.0);
BENCHMARK(BM_PunchOut)
    ->Arg(10'000)
    ->Arg(kTenYears)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2)
    ->MinTime(2.0);
BENCHMARK(BM_ClockedInNow)
    ->Arg(10'000)
    ->Arg(kTenYears)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(BM_ClockedInToday)
    ->Arg(10'000)
    ->Arg(kTenYears)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(BM_EmployeeHistory)
    ->Arg(10'000)
    ->Arg(kTenYears)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(BM_EightStations)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // Offscreen so the widgets need no display; XDG_CONFIG_HOME points at a temporary directory so
    // settings written during the run stay out of the user's configuration.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // QApplication is made before benchmark::Initialize, so Qt takes out its own options first and
    // every benchmark can create widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
