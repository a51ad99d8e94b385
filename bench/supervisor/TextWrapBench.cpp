// Texts wrapped at a width, as they grow: the comments of a specification
// sheet re-wrapped when the user leaves their box (Tab), a title centred on
// a report page, and a document's header value broken at the page's edge.
// Each text is one paragraph of ordinary words without a line break, the way
// a pasted comment comes; the measures are the window's font and the report
// page's.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "bench/supervisor/BenchHost.h"
#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/print/MeasuringSurface.h"
#include "platform/ui/ScriptedDialogs.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/jobs/Specs.h"
#include "supervisor/reporting/Reports.h"

namespace {

// A paragraph of `length` characters of words, without a line break, the
// words in a seeded order so that no two lines are the same text.
QString paragraph(qsizetype length) {
    const QStringList words = {"Seams",  "of",    "the",       "left", "panel",  "checked",
                               "twice,", "the",   "stitching", "on",   "both",   "straps",
                               "redone", "where", "it",        "ran",  "loose;", "labels",
                               "sewn",   "in",    "upside",    "down", "three",  "units."};
    QRandomGenerator random(57);
    QString text;
    while (text.size() < length)
        text += words[random.bounded(static_cast<int>(words.size()))] + QLatin1Char(' ');
    text.truncate(length);
    return text;
}

void label(benchmark::State& state) {
    state.SetLabel(QString("%1 characters").arg(state.range(0)).toStdString());
}

// A file with one job and its sheet, opened as the office program opens it.
class SheetFile {
public:
    SheetFile() {
        const QString path = m_dir.filePath("bench.twk");
        createDatabase(path);
        databasePath = path;
        openDatabase();
        mainDb.execute("INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES ('J1', 'a', 'IT1')");
        mainDb.execute("INSERT INTO SPECS (FJOB, FCOMPANY) VALUES ('J1', 'Acme')");
    }

private:
    QTemporaryDir m_dir;
};

// The comments box left by Tab with a paragraph pasted into it: the re-wrap
// at the width of 45 "W" and the box filled with the wrapped lines. The edit
// it opens stays open from one leave to the next.
void BM_CommentsLeft(benchmark::State& state) {
    static SheetFile file;
    ui::ScriptedDialogs dialogs;
    QString failure;
    dialogs.setFailureHandler([&failure](const QString& what) { failure = what; });
    supervisor::Specs window;
    window.load();
    window.show();
    auto* comments = window.findChild<QPlainTextEdit*>("txtComments");
    const QString pasted = paragraph(state.range(0));
    qsizetype lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        comments->setPlainText(pasted);
        state.ResumeTiming();
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(comments, &leave);
        state.PauseTiming();
        lines = comments->blockCount();
        state.ResumeTiming();
    }
    if (lines < 2) state.SkipWithError("the comments were not wrapped");
    if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    window.findChild<QPushButton*>("CmdCancelExit")->click();
    state.counters["lines"] = static_cast<double>(lines);
    label(state);
}

// A report page of the preview's size (US Letter in twips).
const QSizeF kPage(12240, 15840);

// A page of its own for each run: a surface keeps the widths it measured.
std::unique_ptr<print::MeasuringSurface> freshPage(benchmark::State& state, double fontSize) {
    state.PauseTiming();
    auto page = std::make_unique<print::MeasuringSurface>(kPage);
    page->setFontSize(fontSize);
    state.ResumeTiming();
    return page;
}

double linesOn(const print::MeasuringSurface& page) { return page.currentY() / page.textHeight(); }

// A title wider than the page, centred line by line in the title font.
void BM_PrintCentered(benchmark::State& state) {
    const QString title = paragraph(state.range(0));
    double lines = 0;
    for (auto _ : state) {
        const std::unique_ptr<print::MeasuringSurface> page = freshPage(state, 18);
        supervisor::printCentered(*page, title);
        lines = linesOn(*page);
    }
    state.counters["lines"] = lines;
    label(state);
}

// A header value of a job document ("Customer:  " and the typed text) in the
// documents' header table, broken at the page's right margin, going on from
// its print column.
void BM_HeaderValue(benchmark::State& state) {
    const QString customer = paragraph(state.range(0));
    double lines = 0;
    for (auto _ : state) {
        const std::unique_ptr<print::MeasuringSurface> page =
            freshPage(state, supervisor::kDocumentType);
        supervisor::headerTable(*page, {}).print(*page, {print::Tab{5}, "Customer:  ", customer});
        lines = linesOn(*page);
    }
    state.counters["lines"] = lines;
    label(state);
}

BENCHMARK(BM_CommentsLeft)
    ->Arg(2'000)
    ->Arg(4'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintCentered)->Arg(2'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderValue)->Arg(2'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runOfficeBenchmarks(argc, argv); }
