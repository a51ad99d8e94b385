// Choosing an employee (loadEmployeePunches) and writing a punch-out
// confirmation, on files holding 10,000 and 1,000,000 rows in PUNCHES and in
// CUTS. The tables have no indexes, so both grow with the table size.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedDialogs.h"
#include "station/StationMainForm.h"
#include "station/StationQueries.h"
#include "station/cutting/CuttingProgram.h"
#include "station/cutting/CuttingPunch.h"
#include "station/cutting/CuttingPunchin.h"

namespace {

// One seeded file per size, kept for the whole run.
class SeededFile {
public:
    explicit SeededFile(long long rows) {
        m_path = m_dir.filePath("bench.twk");
        createDatabase(m_path);
        databasePath = m_path;
        openDatabase();
        stationNumber = 1;
        mainWorkspace.beginTrans();
        mainDb.execute(
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FINOUT, FTIME, FSTATION, FSTATIONTYPE, "
            "FCLEARED, FSUPERVISOR) "
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "SELECT 'B' || (x % 500), 'J' || (x % 2000), x % 50, "
            "CASE x % 2 WHEN 0 THEN 'Clock In' ELSE 'Clock Out' END, "
            "strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', '+' || (x / 2) || ' minutes'), "
            "x % 20 + 1, 'Cutting', -1, 0 FROM n",
            {db::Value::fromLong(static_cast<std::int32_t>(rows))});
        mainDb.execute(
            "INSERT INTO CUTS (FEMPLOYEE, FJOB, FTIME, FSTATION, FMATERIAL, FUN_PLY, FIN_PLY, "
            "FTOT_PLY, FTOT_UNITS) "
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "SELECT 'B' || (x % 500), 'J' || (x % 2000), "
            "strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', '+' || x || ' minutes'), x % 20 + 1, "
            "'Material ' || (x % 40), 1, 60, 10, 10 FROM n",
            {db::Value::fromLong(static_cast<std::int32_t>(rows))});
        for (const char* id : {"E1", "E2"}) {
            mainDb.execute("INSERT INTO EMPLOY (FID, FNAME, FACTIVE) VALUES (?, ?, -1)",
                           {db::Value(id), db::Value(QString("Employee ") + id)});
            for (int i = 0; i < 3; ++i)
                mainDb.execute(
                    "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, "
                    "FCLEARED, FSUPERVISOR) VALUES (?, 'J100', 'Clock In', "
                    "'2026-01-05 08:00:00', 1, 'Cutting', 0, 0)",
                    {db::Value(id)});
        }
        mainDb.execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FFINISH) VALUES "
            "('J100', 'a', 'INV1', 0)");
        for (const char* material : {"Denim", "Lining", "Thread"})
            mainDb.execute("INSERT INTO INVID (FINVID, FMATERIAL) VALUES ('INV1', ?)",
                           {db::Value(material)});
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

SeededFile& fileWith(long long rows) {
    static std::map<long long, std::unique_ptr<SeededFile>> files;
    auto& file = files[rows];
    if (!file) file = std::make_unique<SeededFile>(rows);
    file->makeMain();
    return *file;
}

void BM_LoadEmployeePunches(benchmark::State& state) {
    fileWith(state.range(0));
    ui::ScriptedDialogs dialogs;
    dialogs.setFailureHandler(
        [&state](const QString& what) { state.SkipWithError(qPrintable(what)); });
    cutting::CuttingProgram program;
    station::StationMainForm main(program);
    cutting::CuttingPunchin punch(main);
    punch.load();
    auto* employees = punch.findChild<QComboBox*>("CmbEmployee");
    int i = 0;
    for (auto _ : state) employees->setCurrentIndex(i++ % 2);
    state.SetLabel(QString("%1 rows").arg(state.range(0)).toStdString());
}

void BM_PunchOutConfirmation(benchmark::State& state) {
    fileWith(state.range(0));
    cutting::CuttingPunch punch;
    punch.employeeId = "E1";
    punch.job = "J100";
    punch.punch = station::PunchDirection::Out;
    punch.units = 12;
    punch.description = "Cut panels";
    punch.punchtime = QDateTime(QDate(2026, 1, 5), QTime(12, 0));
    punch.stationnum = 1;
    punch.stationtype = "Cutting";
    for (const char* material : {"Denim", "Lining", "Thread"})
        punch.lines.push_back({material, 1, 60, 10, 10});
    for (auto _ : state) {
        state.PauseTiming();
        mainDb.execute(
            "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, "
            "FCLEARED, FSUPERVISOR) VALUES ('E1', 'J100', 'Clock In', '2026-01-05 08:00:00', 1, "
            "'Cutting', 0, 0)");
        state.ResumeTiming();
        if (cutting::saveCuttingPunch(punch) != cutting::SaveResult::Saved)
            state.SkipWithError("the punch was not saved");
    }
    state.SetLabel(QString("%1 rows").arg(state.range(0)).toStdString());
}

BENCHMARK(BM_LoadEmployeePunches)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PunchOutConfirmation)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
