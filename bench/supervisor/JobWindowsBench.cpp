// The job windows on files of 10,000 and 100,000 INFO rows: opening the job
// browser, choosing a job of 26 splits, beginning an edit of it (the lock
// test over its 26 splits), saving it, new job entry's proposals and Add,
// opening job deletion and the specification sheets, and deleting 100 jobs
// at once. Every other job has one to three splits and every second job a
// specification sheet; 600 items have bills of materials. A figure that grows from one size to the
// other grows with the table, not with the job.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>

#include "bench/supervisor/BenchHost.h"
#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "supervisor/jobs/DeleteJob.h"
#include "supervisor/jobs/InfoEdit.h"
#include "supervisor/jobs/NewJob.h"
#include "supervisor/jobs/Specs.h"

namespace {

const char* const kBigJob = "J-BIG";
constexpr int kItems = 600;

class SeededFile {
public:
    explicit SeededFile(long long rows) {
        m_path = m_dir.filePath("bench.twk");
        createDatabase(m_path);
        databasePath = m_path;
        openDatabase();
        const auto count = [](long long n) { return db::Value::fromLong(static_cast<int>(n)); };
        mainWorkspace.beginTrans();
        // Items IT000..IT599: a step placeholder, then three materials.
        mainDb.execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FMONEY, FMINPER, FPri) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < ? * 4 - 1) "
            "SELECT printf('IT%03d', x / 4), CASE WHEN x % 4 = 0 THEN NULL "
            "ELSE 'Material ' || (x % 40) END, CASE WHEN x % 4 = 0 THEN 'Sew' ELSE '_' END, "
            "10 + x % 7, 30 + x % 11, x % 5 FROM n",
            {count(kItems)});
        // Jobs of one to three splits (job k has k % 3 + 1), the items of the
        // first 500 items only, so the last 100 items have no job.
        mainDb.execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FGROUP, "
            "FQTY, FREM, FPERSONS, FDATE, FBEGIN, FFINISH, FCUT) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < ? - 1), "
            "s(job, split) AS (SELECT x, 0 FROM n UNION ALL SELECT job, split + 1 FROM s "
            "WHERE split < job % 3), "
            "r(job, split, k) AS (SELECT job, split, row_number() OVER (ORDER BY job, split) "
            "FROM s) "
            "SELECT printf('J%06d', job), char(97 + split), printf('IT%03d', job % 500), "
            "'Job ' || job, 12.5, 45, job % 9, job % 4, 100, 40, 2, '2026-03-02 00:00:00', "
            "'2026-01-12 00:00:00', CASE WHEN job % 5 = 0 THEN -1 ELSE 0 END, 0 "
            "FROM r WHERE k <= ? - 26",
            {count(rows), count(rows)});
        mainDb.execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FMONEY, FMINPER, FPRI, FGROUP, "
            "FQTY, FREM, FPERSONS, FDATE, FFINISH, FCUT) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 25) "
            "SELECT ?, char(97 + x), 'IT001', 'Big job', 12.5, 45, 1, 1, 100, 40, 2, "
            "'2026-03-02 00:00:00', 0, 0 FROM n",
            {db::Value(kBigJob)});
        mainDb.execute(
            "INSERT INTO SPECS (FJOB, FCOMPANY, FPASS) SELECT FNUMBER, 'Customer', 'PASS' FROM "
            "INFO WHERE FDUP = 'a' AND CAST(substr(FNUMBER, 2) AS INTEGER) % 2 = 0");
        mainWorkspace.commitTrans();
        m_rows = mainDb.openRecordset("SELECT COUNT(*) FROM INFO", db::RecordsetType::Snapshot)
                     .field(0)
                     .toLong();
    }
    void makeMain() {
        databasePath = m_path;
        openDatabase();
    }
    long long rows() const { return m_rows; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    long long m_rows = 0;
};

SeededFile& useFileWith(long long rows) {
    static std::map<long long, std::unique_ptr<SeededFile>> files;
    auto& file = files[rows];
    if (!file) file = std::make_unique<SeededFile>(rows);
    file->makeMain();
    return *file;
}

void label(benchmark::State& state, const SeededFile& file) {
    state.SetLabel(QString("%1 INFO rows").arg(file.rows()).toStdString());
}

// Any message box is a failure of the benchmark.
struct NoMessages {
    ui::ScriptedDialogs dialogs;
    QString failure;
    NoMessages() {
        dialogs.setFailureHandler([this](const QString& what) { failure = what; });
    }
    void check(benchmark::State& state) const {
        if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    }
};

template <class T>
T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(name);
}

// The job browser, shown, with the job of 26 splits chosen.
struct Browser {
    NoMessages messages;
    supervisor::InfoEdit window;
    QListWidget* list = nullptr;
    int bigJob = -1;
    Browser() {
        window.load();
        window.show();
        list = child<QListWidget>(window, "List");
        bigJob = list->row(list->findItems(kBigJob, Qt::MatchExactly).front());
        list->setCurrentRow(bigJob);
    }
};

template <class Window>
void openWindow(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    NoMessages messages;
    for (auto _ : state) {
        auto* window = new Window;
        window->load();
        window->show();
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    messages.check(state);
    label(state, file);
}

void BM_OpenInfoEdit(benchmark::State& state) { openWindow<supervisor::InfoEdit>(state); }

void BM_ChooseJob(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    Browser browser;
    for (auto _ : state) {
        state.PauseTiming();
        browser.list->setCurrentRow(browser.list->count() - 1);
        state.ResumeTiming();
        browser.list->setCurrentRow(browser.bigJob);
    }
    if (child<QListWidget>(browser.window, "DupList")->count() != 26)
        state.SkipWithError("the job of 26 splits was not shown");
    browser.messages.check(state);
    label(state, file);
}

// The first change of a value: the split list read again and the lock test
// over the 26 splits; then Cancel, untimed.
void BM_BeginEdit(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    Browser browser;
    auto* remaining = child<QLineEdit>(browser.window, "txtRem");
    auto* cancel = child<QAbstractButton>(browser.window, "CmdCancelExit");
    for (auto _ : state) {
        remaining->setText("39");
        state.PauseTiming();
        if (cancel->text() != "Cancel") state.SkipWithError("no edit began");
        cancel->click();
        state.ResumeTiming();
    }
    browser.messages.check(state);
    label(state, file);
}

// Update: the split, every split of the job and the item's values row in one
// transaction, committed.
void BM_Save(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    Browser browser;
    auto* price = child<QLineEdit>(browser.window, "txtMoney");
    auto* update = child<QAbstractButton>(browser.window, "cmdUpdate");
    int cents = 1250;
    for (auto _ : state) {
        state.PauseTiming();
        price->setText(QString::number(++cents / 100.0));
        state.ResumeTiming();
        update->click();
    }
    if (child<QAbstractButton>(browser.window, "CmdCancelExit")->text() != "Close")
        state.SkipWithError("the save failed");
    browser.messages.check(state);
    label(state, file);
}

QPointer<supervisor::NewJob> newJob(bench::BenchHost& host) {
    auto* window = new supervisor::NewJob(host);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->load();
    window->show();
    return window;
}

// Leaving the item box: the item's values row and the item's earliest job.
// Arg 1: an item without any job, so every row of INFO is looked at for one.
void BM_NewJobProposals(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    NoMessages messages;
    supervisor::WindowRegistry noDocuments;  // the documents are not shown
    bench::BenchHost host(noDocuments);
    QPointer<supervisor::NewJob> window = newJob(host);
    auto* item = child<QComboBox>(*window, "cmbInvNo");
    item->setEditText(state.range(1) ? "IT599" : "IT001");
    for (auto _ : state) {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(item, &leave);
    }
    if (child<QLineEdit>(*window, "txtMoney")->text().isEmpty())
        state.SkipWithError("nothing proposed");
    messages.check(state);
    delete window.data();
    label(state, file);
}

// Add: the test for the number, the item's values row and the new split, in
// one write transaction, committed; the window then closes.
void BM_NewJobAdd(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    NoMessages messages;
    supervisor::WindowRegistry noDocuments;  // the documents are not shown
    bench::BenchHost host(noDocuments);
    static int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<supervisor::NewJob> window = newJob(host);
        const std::pair<const char*, QString> boxes[] = {
            {"txtNumber", QString("N%1").arg(++number)},
            {"txtMoney", "14.5"},
            {"txtMinPer", "20"},
            {"txtQty", "40"},
            {"txtPri", "2"},
            {"txtDate", "06/01/2026"},
        };
        for (const auto& [name, text] : boxes) child<QLineEdit>(*window, name)->setText(text);
        child<QComboBox>(*window, "cmbInvNo")->setEditText("IT001");
        auto* add = child<QAbstractButton>(*window, "Add");
        state.ResumeTiming();
        add->click();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window) {
            state.SkipWithError("the job was not added");
            delete window.data();
        }
        state.ResumeTiming();
    }
    messages.check(state);
    label(state, file);
}

// Job deletion: the list of every job with its first description and item.
void BM_OpenDeleteJob(benchmark::State& state) { openWindow<supervisor::DeleteJob>(state); }

// The specification sheets: the job list, the employees and the first job's
// sheet.
void BM_OpenSpecs(benchmark::State& state) { openWindow<supervisor::Specs>(state); }

// Delete with 100 jobs of two splits chosen: the confirmation answered, the
// deletion in one transaction, and the list filled again.
void BM_Delete100Jobs(benchmark::State& state) {
    SeededFile& file = useFileWith(state.range(0));
    ui::ScriptedDialogs dialogs;
    QString failure;
    dialogs.setFailureHandler([&failure](const QString& what) { failure = what; });
    supervisor::DeleteJob window;
    window.load();
    window.show();
    auto* list = child<QListWidget>(window, "ArchList");
    auto* refresh = child<QAbstractButton>(window, "cmdRefresh");
    auto* remove = child<QAbstractButton>(window, "CmdArch");
    for (auto _ : state) {
        state.PauseTiming();
        mainDb.execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT) "
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 199) "
            "SELECT printf('D%05d', x / 2), char(97 + x % 2), 'IT001', 'Doomed' FROM n");
        refresh->click();
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith('D')) list->item(row)->setSelected(true);
        dialogs.expectMessage(QString(), ui::Answer::Yes);
        state.ResumeTiming();
        remove->click();
        state.PauseTiming();
        if (!list->findItems("D", Qt::MatchStartsWith).isEmpty())
            state.SkipWithError("the jobs were not deleted");
        state.ResumeTiming();
    }
    if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    label(state, file);
}

BENCHMARK(BM_OpenInfoEdit)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseJob)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginEdit)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewJobProposals)
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewJobAdd)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDeleteJob)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSpecs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete100Jobs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
