// The bill-of-materials documents over ten years of a plant: the project
// order, cut sheet and strip cut sheet of the job whose item has the most
// marked materials and material-instance lines, the bill of materials of the
// item with the most rows and lines for an order of 1,000, and the complete
// bill of materials on the recording printer.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "bench/reports/ReportHarness.h"
#include "core/ProcessValues.h"
#include "platform/print/RecordingSurface.h"
#include "platform/ui/ScriptedDialogs.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/CompleteBill.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"

namespace {

using supervisor::FrmReport;
using supervisor::ReportOutput;

struct Choice {
    QString key;  // a job number, or an inventory id
    QString item;
    int rows = 0;  // marked materials (or item rows) and instance lines
};

// The job whose item has the most cut-sheet and strip-cut materials and
// material-instance lines.
const Choice& richestJob() {
    static const Choice choice = [] {
        benchreports::tenYearPlant();
        db::Recordset rows = mainDb.openRecordset(
            "SELECT i.FNUMBER, i.FINVNO, "
            "(SELECT COUNT(*) FROM INVID v WHERE v.FINVID = i.FINVNO AND "
            "(v.FCUTSHEET <> 0 OR v.FSTRIPCUTSHEET <> 0)) + "
            "(SELECT COUNT(*) FROM BRKDWN b WHERE b.FINVID = i.FINVNO) AS n "
            "FROM INFO i GROUP BY i.FNUMBER ORDER BY n DESC, i.FNUMBER LIMIT 1",
            db::RecordsetType::Snapshot);
        return Choice{rows.field(0).toString(), rows.field(1).toString(),
                      static_cast<int>(rows.field(2).toDouble())};
    }();
    return choice;
}

// The item with the most bill-of-materials rows and instance lines.
const Choice& richestItem() {
    static const Choice choice = [] {
        benchreports::tenYearPlant();
        db::Recordset rows = mainDb.openRecordset(
            "SELECT v.FINVID, COUNT(*) + (SELECT COUNT(*) FROM BRKDWN b WHERE b.FINVID = "
            "v.FINVID) AS n FROM INVID v GROUP BY v.FINVID ORDER BY n DESC, v.FINVID LIMIT 1",
            db::RecordsetType::Snapshot);
        return Choice{rows.field(0).toString(), rows.field(0).toString(),
                      static_cast<int>(rows.field(1).toDouble())};
    }();
    return choice;
}

constexpr double kTotalOrder = 1000;

enum Document { kOrder, kCut, kStrip, kBill };

int kindOf(Document document) {
    switch (document) {
        case kOrder:
            return supervisor::kJobOrderRep;
        case kCut:
            return supervisor::kCutSheetRep;
        case kStrip:
            return supervisor::kStripCutRep;
        case kBill:
            return supervisor::kBillOfMaterialsRep;
    }
    return 0;
}

bool runDocument(Document document, const ReportOutput& output) {
    const QString job = richestJob().key;
    switch (document) {
        case kOrder:
            return supervisor::JobOrderRep(output, job, "Acme", "PO-7", "Run", "Care", true);
        case kCut:
            return supervisor::CutSheetRep(output, job, "Acme", "PO-7", "Run", "Care", true);
        case kStrip:
            return supervisor::StripCutRep(output, job, "Acme", "Run", true);
        case kBill:
            return supervisor::BillOfMaterialsRep(output, richestItem().key, kTotalOrder, false);
    }
    return false;
}

int read(const QString& sql, const db::Params& params) {
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    return benchreports::readToEnd(rows);
}

// A document's SELECT statements, each read to the end: the job's first
// split and its item's (marked) materials; for the strip cut sheet one
// instance-line query per material; for the bill of materials the item's
// rows, a price and an instance-line query per row, and the description.
int bareQueries(Document document) {
    const Choice& job = richestJob();
    int rows = 0;
    if (document != kBill) {
        rows += read(
            "SELECT FNUMBER, FINVNO, FDESCRIPT, FDATE, FBEGIN, FQTY FROM INFO WHERE FNUMBER = ? "
            "ORDER BY rowid LIMIT 1",
            {db::Value(job.key)});
        const QString marked = document == kOrder ? QString()
                               : document == kCut ? QStringLiteral(" AND FCUTSHEET <> 0")
                                                  : QStringLiteral(" AND FSTRIPCUTSHEET <> 0");
        db::Recordset materials = mainDb.openRecordset(
            "SELECT FMATERIAL, FCOLOR, FQTY, FINCHES FROM INVID WHERE FINVID = ?" + marked +
                " ORDER BY FQTY, rowid",
            db::RecordsetType::Snapshot, {db::Value(job.item)});
        QStringList names;
        for (; !materials.eof(); materials.moveNext(), ++rows)
            names << materials.field(0).toString().trimmed();
        if (document == kStrip)
            for (const QString& name : names)
                rows += read(
                    "SELECT FQTY, FLENGTH, FCOLOR FROM BRKDWN WHERE FMATERIAL = ? AND FINVID = ? "
                    "ORDER BY FLENGTH, rowid",
                    {db::Value(name), db::Value(job.item)});
        return rows;
    }
    const QString item = richestItem().key;
    db::Recordset bill = mainDb.openRecordset(
        "SELECT FINCHES, FMATERIAL, FQTY FROM INVID WHERE FINVID = ? ORDER BY FMATERIAL, rowid",
        db::RecordsetType::Snapshot, {db::Value(item)});
    for (; !bill.eof(); bill.moveNext(), ++rows) {
        const db::Value material = bill.field(1);
        if (material.isNull()) continue;
        rows +=
            read("SELECT FPRICE, FINCHES FROM MATIND WHERE FMATERIAL = ? ORDER BY rowid LIMIT 1",
                 {material});
        rows += read(
            "SELECT FQTY, FLENGTH, FCOLOR FROM BRKDWN WHERE FMATERIAL = ? AND FINVID = ? "
            "ORDER BY FLENGTH, rowid",
            {db::Value(material.toString().trimmed()), db::Value(item)});
    }
    rows += read("SELECT FDESCRIPT FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
                 {db::Value(item)});
    return rows;
}

// The document shown in the preview, so that its first page can be drawn
// again.
FrmReport& shownDocument(Document document) {
    benchreports::registerReports();
    FrmReport* window = FrmReport::loaded();
    if (!window || window->reportKind() != kindOf(document)) {
        runDocument(document, ReportOutput::previewWindow(supervisor::noProgress()));
        window = FrmReport::loaded();
    }
    return *window;
}

void setUpColours() {
    supervisor::colorUnits() =
        supervisor::ColorUnits::fromEntries({"Navy", "Olive", "Black"}, {"400", "350", "250"});
}

void BM_Documents_BareQueries(benchmark::State& state) {
    const auto document = static_cast<Document>(state.range(0));
    richestJob();
    richestItem();
    int rows = 0;
    for (auto _ : state) rows = bareQueries(document);
    state.counters["rows"] = rows;
}

void BM_Documents_Pagination(benchmark::State& state) {
    const auto document = static_cast<Document>(state.range(0));
    setUpColours();
    FrmReport& window = shownDocument(document);
    {
        // The load member draws nothing here: the first page is measured apart.
        const benchreports::PagesOnly pagesOnly(kindOf(document));
        for (auto _ : state)
            runDocument(document, ReportOutput::previewWindow(supervisor::noProgress()));
    }
    state.counters["pages"] = window.pages().pageCount();
}

void BM_Documents_FirstPage(benchmark::State& state) {
    const auto document = static_cast<Document>(state.range(0));
    setUpColours();
    FrmReport& window = shownDocument(document);
    for (auto _ : state) window.CmdFst_Click();
}

// The complete bill of materials of the job, five documents, on the
// recording printer.
void BM_CompleteBill_Printer(benchmark::State& state) {
    benchreports::registerReports();
    setUpColours();
    ui::ScriptedDialogs dialogs;  // a message would spoil the figure: none is scripted
    bool shown = false;
    dialogs.setFailureHandler([&](const QString&) { shown = true; });
    const supervisor::CompleteBill bill{richestJob().key, "Acme",      "PO-7", "Run",
                                        "Care",           kTotalOrder, true};
    int documents = 0;
    int sheets = 0;
    for (auto _ : state) {
        print::RecordingSurface printer;
        documents =
            supervisor::printCompleteBill(ReportOutput(printer, supervisor::noProgress()), bill);
        sheets = static_cast<int>(printer.entries(print::Recorded::Kind::NewPage).size() +
                                  printer.entries(print::Recorded::Kind::StartDoc).size());
    }
    if (shown) state.SkipWithError("a document said something");
    state.counters["documents"] = documents;
    state.counters["sheets"] = sheets;
}

void documentArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("document");
    for (const int document : {kOrder, kCut, kStrip, kBill}) b->Arg(document);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Documents_BareQueries)->Apply(documentArgs);
BENCHMARK(BM_Documents_Pagination)->Apply(documentArgs);
BENCHMARK(BM_Documents_FirstPage)->Apply(documentArgs);
BENCHMARK(BM_CompleteBill_Printer)->Unit(benchmark::kMillisecond);
