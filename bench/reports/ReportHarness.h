#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include <benchmark/benchmark.h>

#include "platform/db/Recordset.h"

namespace supervisor {
class ReportOutput;
}

// What the report benchmarks share: one plant of ten years, made once per run
// by the seeded generator and opened as the program's database, and reading
// a query's rows to the end (passes report to supervisor::noProgress()).
//
// A report's figures are three: its bare queries (its SELECT statements,
// each run once and read to the end), its pagination (the print pass on the
// preview up to the load member, or on the recording printer for a report
// that only prints) and its first page (the load member's page drawer).
namespace benchreports {

struct Plant {
    QString path;
    QDate lastDay;
    long long punches = 0;
    double seconds = 0;  // to generate it
};

// Made on first use; the program's database from then on.
const Plant& tenYearPlant();

// Every field of every row; the rows read.
int readToEnd(db::Recordset& rows);

// Prints what a statement is for ("the week's punches") and the engine's
// plan of it to stderr, a line a step.
void printPlan(const char* what, const QString& sql, const db::Params& params = {});

// The week (from Sunday) with the most punches, of one kind of station when
// given ("Packaging"), and how many it has.
struct BusiestWeek {
    QDate week;
    int punches = 0;
};
BusiestWeek busiestWeek(const QString& stationType = {});

// Registers the report kinds as the office program does, and the framework's
// test report; once, on first use (every benchmark calls it).
void registerReports();

// While it lives, the preview draws no page of the kind: a pass's load member
// then shows the window without running the page drawer, so that the
// pagination is timed without the first page.
class PagesOnly {
public:
    explicit PagesOnly(int kind);
    ~PagesOnly();
    PagesOnly(const PagesOnly&) = delete;
    PagesOnly& operator=(const PagesOnly&) = delete;
};

// A report's print pass on an output, with the inputs timed.
using ReportRun = std::function<bool(const supervisor::ReportOutput&)>;
// Times the pass on the preview up to its load member, which draws nothing
// meanwhile (PagesOnly); and the first page of the report shown, drawn
// again by "<<". Both count the report's preview pages ("pages").
void timePagination(benchmark::State& state, int kind, const ReportRun& run);
void timeFirstPage(benchmark::State& state, int kind, const ReportRun& run);

}  // namespace benchreports
