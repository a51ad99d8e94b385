// The punch selection and the punch editor on a plant of about 1,000,000
// punches (sixteen years): the count of a date range and of a job, and OK to
// the editor's grid filled and shown, for choices of at most 500 punches.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "bench/supervisor/BenchHost.h"
#include "bench/support/PlantGenerator.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/punches/PunchSelection.h"
#include "supervisor/punches/PunchWindows.h"

namespace {

using supervisor::PunchSelection;

constexpr long long kMostPunches = 500;

struct Plant {
    long long punches = 0;
    PunchSelection range;  // the most days before the last one with at most 500 punches
    PunchSelection job;    // the job with the most punches, at most 500
};

const Plant& plant() {
    static QTemporaryDir dir;
    static const Plant made = [] {
        Plant p;
        const QString path = dir.filePath("plant.twk");
        bench::PlantOptions options;
        options.scale = bench::scaleForPunches(1'000'000);
        p.punches = bench::generatePlant(path, options).punches;
        databasePath = path;
        openDatabase();
        const db::Date last = db::Date::fromDate(options.lastDay);
        for (int days = 1; days < 30; ++days) {
            const PunchSelection longer{db::Date{last.days - days}, last, {}};
            if (supervisor::countPunches(longer) > kMostPunches) break;
            p.range = longer;
        }
        db::Recordset jobs = mainDb.openRecordset(
            "SELECT FJOB FROM PUNCHES GROUP BY FJOB HAVING count(*) <= ? ORDER BY count(*) DESC "
            "LIMIT 1",
            db::RecordsetType::Snapshot, {db::Value::fromLong(kMostPunches)});
        p.job.job = jobs.field(0).toString();
        return p;
    }();
    return made;
}

void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_CountRange(benchmark::State& state) {
    const PunchSelection& range = plant().range;
    long long punches = 0;
    for (auto _ : state) punches = supervisor::countPunches(range);
    state.counters["punches"] = static_cast<double>(punches);
    state.counters["days"] = range.enddate.days - range.start.days;
}

void BM_CountJob(benchmark::State& state) {
    long long punches = 0;
    for (auto _ : state) punches = supervisor::countPunches(plant().job);
    state.counters["punches"] = static_cast<double>(punches);
}

// From OK in the selection window to the editor shown with its grid: the
// count, the list, the grid filled and the window drawn.
void okToGrid(benchmark::State& state, bool byJob) {
    const Plant& p = plant();
    supervisor::WindowRegistry registry;
    supervisor::registerPunchWindows(registry);
    bench::BenchHost host(registry);
    ui::ScriptedDialogs dialogs;  // a message would spoil the figure: none is scripted
    dialogs.setFailureHandler([&state](const QString& what) {
        state.SkipWithError(("unexpected dialog: " + what).toStdString().c_str());
    });
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.showWindow("PuneditSel");
        QWidget* window = host.loaded("PuneditSel");
        if (byJob) {
            window->findChild<QRadioButton*>("Opt2")->click();
            auto* jobs = window->findChild<QComboBox*>("CmbJob");
            jobs->setCurrentIndex(jobs->findText(p.job.job));
        } else {
            window->findChild<QLineEdit*>("txtStart")
                ->setText(regional::shortDateText(p.range.start));
            window->findChild<QLineEdit*>("txtEnd")->setText(
                regional::shortDateText(p.range.enddate));
        }
        auto* ok = window->findChild<QPushButton*>("Command1");
        state.ResumeTiming();
        ok->click();
        settle();
        state.PauseTiming();
        QWidget* editor = host.loaded("PunchEdit");
        if (!editor) {
            state.SkipWithError("the editor did not open");
            break;
        }
        rows = editor->findChild<ui::Grid*>("Grid")->rows() - 1;
        editor->close();
        settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_OkToGrid_Range(benchmark::State& state) { okToGrid(state, false); }
void BM_OkToGrid_Job(benchmark::State& state) { okToGrid(state, true); }

BENCHMARK(BM_CountRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkToGrid_Range)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkToGrid_Job)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runOfficeBenchmarks(argc, argv); }
