// Every report kind the preview shows, and the printed material listing, on
// the seeded plant: each preview page keeps what it draws inside the page and
// above its footer, every row the layout holds shows whole on exactly one
// page, nothing printed passes the width of a Letter or an A4 sheet, tables
// keep their columns on such a sheet and on the preview, and each preview
// page of a job document draws what the layout measured for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QDate>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>

#include "bench/support/PlantGenerator.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageItem.h"
#include "platform/print/RecordingSurface.h"
#include "platform/print/SheetAreas.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/DocumentWindows.h"
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/inventory/MaterialListRep.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportTable.h"
#include "supervisor/reports/CompletedRep.h"
#include "supervisor/reports/DetailHoursRep.h"
#include "supervisor/reports/PriorityRep.h"
#include "supervisor/reports/PrioritySortedRep.h"
#include "supervisor/reports/RecordBreakerRep.h"
#include "supervisor/reports/ReportWindows.h"
#include "supervisor/reports/WeeklyHoursRep.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTest.h"
#include "tests/support/reports/ReportScope.h"
#include "tests/support/reports/ReportTexts.h"
#include "tests/support/reports/TestProgress.h"

namespace {

using print::PageItem;
using print::Recorded;
using supervisor::FrmReport;
using supervisor::ReportOutput;

QString firstValue(const QString& sql) {
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot);
    return rows.eof() ? QString() : rows.field(0).toString();
}

QDate weekOf(const QString& where) {
    return QDate::fromString(
        firstValue("SELECT date(FTIME, '-6 days', 'weekday 0') AS week FROM PUNCHES WHERE " +
                   where + " GROUP BY week ORDER BY count(*) DESC, week LIMIT 1"),
        Qt::ISODate);
}

// The inputs the cases take from the plant: for each report what gives it
// the most to show.
struct Choices {
    QDate busiestWeek;
    QDate packingWeek;
    QString bigJob;    // with forty splits of its own added, each its own day
    QString cutsJob;   // the most cutting records
    QString stepsJob;  // the most punches
    QString specJob;   // the longest inspection log
    QString sheetJob;  // the most cut-sheet materials
    QString stripJob;  // the most strip-cut materials, each with a dozen more instance lines
    QString billItem;  // the most bill rows and instance lines
    QString longItem;  // another item, a material of it with 45 instance lines
    QString fewJob;    // a job of one to three cut-sheet materials
    QString priority;  // the priority most open splits have
    QDate lastDay;
};

// What a shown preview page draws above its footer, a line each with whether
// it lies whole inside the page, and what it draws beyond the page or below
// the footer's rule.
struct ShownPage {
    std::vector<support::PageLine> lines;
    QStringList outside;
};

ShownPage readShown(const print::PreviewPage& page) {
    const double width = page.size().width();
    const double rule = support::footerRule(page);
    const QRectF inside(0, 0, width, rule);
    const print::PreviewPage body(page.size(), page.items().mid(0, support::footerStart(page)));
    ShownPage shown;
    for (const support::PageLine& line : support::pageLines(body, inside))
        if (!QString(line.text).remove('|').trimmed().isEmpty()) shown.lines.push_back(line);
    for (const PageItem& item : body.items()) {
        QRectF box;
        QString what;
        switch (item.kind) {
            case PageItem::Kind::Text:
                box = QRectF(item.from, QSizeF(item.width, item.height));
                what = "'" + item.text + "'";
                break;
            case PageItem::Kind::Ellipse:
                box = QRectF(item.from - item.to, item.from + item.to);
                what = "an ellipse";
                break;
            default:
                box = QRectF(item.from, item.to).normalized();
                what = "a line";
                break;
        }
        if (!support::within(box, inside))
            shown.outside << QString("%1 at %2, %3 to %4, %5 (the page %6 wide, its footer at %7)")
                                 .arg(what)
                                 .arg(box.left(), 0, 'f', 0)
                                 .arg(box.top(), 0, 'f', 0)
                                 .arg(box.right(), 0, 'f', 0)
                                 .arg(box.bottom(), 0, 'f', 0)
                                 .arg(width, 0, 'f', 0)
                                 .arg(rule, 0, 'f', 0);
    }
    return shown;
}

// The lines the layout put on its pages, with how often.
std::map<QString, int> laidOutLines(const print::RecordingSurface& layout) {
    int drawings = 0;
    for (const Recorded& entry : layout.log()) drawings = std::max(drawings, entry.drawing);
    std::map<QString, int> lines;
    for (int drawing = 1; drawing <= drawings; ++drawing)
        for (const QString& line : support::textLines(layout.log(), drawing)) ++lines[line];
    return lines;
}

// The page checks of one report shown in the preview window.
//
// Every drawn item lies inside its page, above the footer rule. A row is a
// line the layout laid out once, that a page draws and that not every page
// shows (titles, heads, an item's data); it shows whole on exactly one page.
// Lines only the layout has (totals a page draws over its own rows instead)
// are no rows, nor are lines the layout repeats. Where `headsRepeat`, a page
// may repeat the group head of its first row as its first row line.
void expectRowsWholeOnOnePage(FrmReport& window, const print::RecordingSurface& layout,
                              bool headsRepeat) {
    const int pages = window.pages().pageCount();
    std::vector<ShownPage> shown;
    window.CmdFst_Click();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(window, "CmdNext");
        ASSERT_EQ(window.pages().currentPage(), page);
        const print::PreviewPage& drawn = window.shownPage();
        EXPECT_LT(support::footerStart(drawn), drawn.items().size())
            << "page " << page << " drawn by the kind's page drawer, its footer too";
        shown.push_back(readShown(drawn));
        for (const QString& item : shown.back().outside)
            ADD_FAILURE() << "page " << page << " draws " << item.toStdString();
    }
    std::map<QString, std::set<int>> onPages;
    for (int page = 1; page <= pages; ++page)
        for (const support::PageLine& line : shown[static_cast<std::size_t>(page - 1)].lines)
            onPages[line.text].insert(page);
    const auto everyPage = [&](const QString& text) {
        return pages > 1 && static_cast<int>(onPages[text].size()) == pages;
    };
    std::map<QString, std::vector<int>> wholeOn;
    for (int page = 1; page <= pages; ++page) {
        bool firstRow = true;
        for (const support::PageLine& line : shown[static_cast<std::size_t>(page - 1)].lines) {
            if (everyPage(line.text)) continue;
            const bool carried =
                headsRepeat && firstRow && page > 1 && onPages[line.text].count(page - 1);
            if (line.within && !carried) wholeOn[line.text].push_back(page);
            firstRow = false;
        }
    }
    for (const auto& [text, count] : laidOutLines(layout)) {
        if (count != 1 || !onPages.count(text) || everyPage(text)) continue;
        const std::vector<int>& on = wholeOn[text];
        EXPECT_EQ(on.size(), 1u) << "the row \"" << text.toStdString() << "\" shows whole on "
                                 << on.size() << " pages";
    }
}

// Every preview page shows a text starting so (the part it closes with).
void expectOnEveryPage(FrmReport& window, const QString& text) {
    const int pages = window.pages().pageCount();
    window.CmdFst_Click();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(window, "CmdNext");
        bool shown = false;
        for (const QString& drawn : support::pageTexts(window.shownPage()))
            if (drawn.startsWith(text)) shown = true;
        EXPECT_TRUE(shown) << "page " << page << " shows " << text.toStdString();
    }
}

// Nothing printed passes the sheet's edges across.
void expectWithinTheWidth(const print::RecordingSurface& paper, const char* sheet) {
    for (const Recorded& entry : paper.log()) {
        if (entry.kind != Recorded::Kind::Text) continue;
        const double width = paper.scaleWidth();
        EXPECT_GE(entry.at.x(), -0.5) << sheet << ": " << entry.text.toStdString();
        EXPECT_LE(entry.at.x() + entry.width, width + 0.5)
            << sheet << ": \"" << entry.text.toStdString() << "\" from " << entry.at.x() << " to "
            << entry.at.x() + entry.width << " on a page " << width << " wide";
    }
}

struct ReportCase {
    const char* name;
    std::function<bool(const ReportOutput&, const Choices&)> run;
    // The pages repeat the group head of their first row.
    bool headsRepeat = false;
    // Printed only: no preview.
    bool printedOnly = false;
    // The colours of the colour list (colorUnits); three when none.
    int colours = 0;
    // A text every preview page shows (the part it closes with).
    const char* onEveryPage = nullptr;
};

// The job documents, as the cases' names start.
const char* const kJobDocuments[] = {"project order", "cut sheet", "strip cut sheet"};

// The colour list of a case: `count` shades with their units, or the three
// colours of every other case.
supervisor::ColorUnits colourList(int count) {
    if (count == 0)
        return supervisor::ColorUnits::fromEntries({"Navy", "Olive", "Black"},
                                                   {"400", "350", "250"});
    QStringList colours;
    QStringList units;
    for (int k = 1; k <= count; ++k) {
        colours << QString("Shade %1").arg(k, 3, 10, QChar('0'));
        units << QString::number(10 + k);
    }
    return supervisor::ColorUnits::fromEntries(colours, units);
}

class EveryReportPageTest : public support::CoreTest {
protected:
    static void SetUpTestSuite() {
        dir = new support::TempDir;
        bench::PlantOptions options;
        options.scale = bench::scaleForPunches(30'000);
        bench::generatePlant(dir->file("plant.twk"), options);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        CoreTest::SetUp();
        databasePath = dir->file("plant.twk");
        openDatabase();
        ASSERT_TRUE(mainDb.isOpen());
        scope = std::make_unique<support::ReportScope>(*clock);
        dialogs = std::make_unique<support::TestDialogs>();
        supervisor::WindowRegistry windows;
        supervisor::registerReportWindows(windows);
        supervisor::registerDocumentWindows(windows);
        supervisor::colorUnits() = colourList(0);
        choices = choose();
    }
    void TearDown() override {
        scope.reset();
        dialogs.reset();
        mainDb.close();
        databasePath.clear();
        CoreTest::TearDown();
    }

    static Choices choose();
    // Prints every case, with its colours, on portrait Letter and A4 sheets
    // of quarter-inch margins, and checks each print.
    using PaperCheck = std::function<void(const ReportCase&, const print::RecordingSurface& paper,
                                          const char* sheet)>;
    void printOnPortraitPaper(const PaperCheck& check);
    // Shows a case, with its colours, in the preview window, laid out on
    // `layout`; nullptr, after a failure, where it shows nothing.
    FrmReport* showInPreview(const ReportCase& report, print::RecordingSurface& layout);

    static support::TempDir* dir;
    std::unique_ptr<support::ReportScope> scope;
    std::unique_ptr<support::TestDialogs> dialogs;
    support::TestProgress progress;
    Choices choices;
};

support::TempDir* EveryReportPageTest::dir = nullptr;

Choices EveryReportPageTest::choose() {
    static std::optional<Choices> made;
    if (made) return *made;
    Choices c;
    c.lastDay = bench::PlantOptions().lastDay;
    c.busiestWeek = weekOf("FTIME IS NOT NULL");
    c.packingWeek = weekOf("FSTATIONTYPE = 'Packaging'");
    c.bigJob = firstValue(
        "SELECT i.FNUMBER FROM INFO i JOIN INVID v ON v.FINVID = i.FINVNO WHERE i.FFINISH = 0 "
        "GROUP BY i.FNUMBER ORDER BY count(*) DESC, i.FNUMBER LIMIT 1");
    c.cutsJob =
        firstValue("SELECT FJOB FROM CUTS GROUP BY FJOB ORDER BY count(*) DESC, FJOB LIMIT 1");
    c.stepsJob = firstValue(
        "SELECT FJOB FROM PUNCHES WHERE FJOB IS NOT NULL GROUP BY FJOB "
        "ORDER BY count(*) DESC, FJOB LIMIT 1");
    c.specJob = firstValue("SELECT FJOB FROM SPECS ORDER BY length(FCOMMENTS) DESC, FJOB LIMIT 1");
    c.sheetJob = firstValue(
        "SELECT i.FNUMBER FROM INFO i GROUP BY i.FNUMBER ORDER BY (SELECT count(*) FROM INVID v "
        "WHERE v.FINVID = i.FINVNO AND v.FCUTSHEET <> 0) DESC, i.FNUMBER LIMIT 1");
    c.stripJob = firstValue(
        "SELECT i.FNUMBER FROM INFO i GROUP BY i.FNUMBER ORDER BY (SELECT count(*) FROM INVID v "
        "WHERE v.FINVID = i.FINVNO AND v.FSTRIPCUTSHEET <> 0) DESC, i.FNUMBER LIMIT 1");
    c.billItem = firstValue(
        "SELECT v.FINVID FROM INVID v GROUP BY v.FINVID ORDER BY count(*) + (SELECT count(*) "
        "FROM BRKDWN b WHERE b.FINVID = v.FINVID) DESC, v.FINVID LIMIT 1");
    c.priority = firstValue(
        "SELECT FPRI FROM INFO WHERE FFINISH = 0 AND FPRI IS NOT NULL GROUP BY FPRI "
        "ORDER BY count(*) DESC, FPRI LIMIT 1");

    // Forty more splits of the job, each wanted on a day of its own, so that
    // its information and its required materials take several pages.
    for (int i = 0; i < 40; ++i)
        mainDb.execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FQTY, FREM, FPRI, FGROUP, "
            "FFINISH, FDATE, FBEGIN, FPERSONS, FMINPER) SELECT FNUMBER, ?, FINVNO, FDESCRIPT, "
            "FQTY, FREM, FPRI, FGROUP, 0, datetime(FDATE, ?), FBEGIN, FPERSONS, FMINPER FROM INFO "
            "WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
            {db::Value(QString("x%1").arg(i)), db::Value(QString("+%1 days").arg(i + 1)),
             db::Value(c.bigJob)});
    // A dozen more instance lines for each strip-cut material of the strip
    // job's item, so that its blocks take more than one page.
    mainDb.execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 12) "
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
        "SELECT v.FINVID, v.FMATERIAL, 'Teal', '2', 10 + n.k, '1' FROM INVID v, n "
        "WHERE v.FSTRIPCUTSHEET <> 0 AND v.FINVID = (SELECT FINVNO FROM INFO WHERE FNUMBER = ? "
        "ORDER BY rowid LIMIT 1)",
        {db::Value(c.stripJob)});
    // Forty more instance lines for one of them, a block taller than a page.
    mainDb.execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40) "
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
        "SELECT v.FINVID, v.FMATERIAL, 'Plum', '3', 50 + n.k, '1' FROM n, "
        "(SELECT FINVID, FMATERIAL FROM INVID WHERE FSTRIPCUTSHEET <> 0 AND FINVID = "
        "(SELECT FINVNO FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1) "
        "ORDER BY FINDEX LIMIT 1) v",
        {db::Value(c.stripJob)});
    // Thirty more cut-sheet materials for the sheet job's item, so that its
    // materials table takes more than one preview page.
    mainDb.execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 30) "
        "INSERT INTO INVID (FINVID, FMATERIAL, FCOLOR, FQTY, FINCHES, FCUTSHEET, FSTRIPCUTSHEET) "
        "SELECT (SELECT FINVNO FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1), "
        "'Webbing ' || n.k, 'Navy', 2, 12 + n.k, -1, 0 FROM n",
        {db::Value(c.sheetJob)});
    c.fewJob = firstValue(
        "SELECT i.FNUMBER FROM INFO i WHERE (SELECT count(*) FROM INVID v WHERE v.FINVID = "
        "i.FINVNO AND v.FCUTSHEET <> 0) BETWEEN 1 AND 3 ORDER BY i.FNUMBER LIMIT 1");
    // Forty-five instance lines for the first material of another item, a
    // bill row taller than a preview page.
    c.longItem =
        firstValue("SELECT FINVID FROM INVID WHERE FMATERIAL IS NOT NULL AND FINVID <> '" +
                   c.billItem + "' GROUP BY FINVID ORDER BY count(*) DESC, FINVID LIMIT 1");
    mainDb.execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 45) "
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
        "SELECT v.FINVID, v.FMATERIAL, 'Rust', n.k, 100 + n.k, '1' FROM n, "
        "(SELECT FINVID, FMATERIAL FROM INVID WHERE FINVID = ? AND FMATERIAL IS NOT NULL "
        "ORDER BY FMATERIAL, rowid LIMIT 1) v",
        {db::Value(c.longItem)});
    // Inspection days as the sheet editor stores them: it takes a date
    // without a time of day.
    mainDb.execute("UPDATE SPECS SET FDATE = date(FDATE) || ' 00:00:00' WHERE FDATE IS NOT NULL");
    made = c;
    return c;
}

// Special instructions of thirty pieces, more than the header's page holds.
QString longInstructions() {
    QString text;
    for (int k = 1; k <= 60; ++k)
        text += QString("Step %1: double-stitch the handles and check every seam. ").arg(k);
    return text;
}

// The three job documents of the job with the most materials, with the
// dialog's texts filled in.
bool projectOrder(const ReportOutput& o, const Choices& c) {
    return supervisor::JobOrderRep(o, c.sheetJob, "Harbour Outfitters", "PO-4471", "Spring run",
                                   "Double-stitch the handles.", true);
}
bool cutSheet(const ReportOutput& o, const Choices& c) {
    return supervisor::CutSheetRep(o, c.sheetJob, "Harbour Outfitters", "PO-4471", "Spring run",
                                   "Double-stitch the handles.", true);
}
bool stripCutSheet(const ReportOutput& o, const Choices& c) {
    return supervisor::StripCutRep(o, c.stripJob, "Harbour Outfitters", "Spring run", true);
}

// Each report with the inputs from the plant that give it the most to show.
const std::vector<ReportCase>& reportCases() {
    using namespace supervisor;
    static const std::vector<ReportCase> cases = {
        {"units completed",
         [](const ReportOutput& o, const Choices& c) {
             return CompletedRep(o, c.packingWeek, true, true);
         }},
        {"priority summary",
         [](const ReportOutput& o, const Choices&) { return PriorityRep(o, true, true, "PTG"); }},
        {.name = "required materials",
         .run =
             [](const ReportOutput& o, const Choices& c) {
                 return RequiredMatsRep(o, 2, c.priority, QStringList(10, QString()));
             },
         .headsRepeat = true},
        {"required materials of a job",
         [](const ReportOutput& o, const Choices& c) { return JobMatsRep(o, c.bigJob); }},
        {"weekly hours",
         [](const ReportOutput& o, const Choices& c) { return WeeklyHoursRep(o, c.busiestWeek); }},
        {.name = "hours detail",
         .run = [](const ReportOutput& o,
                   const Choices& c) { return DetailHoursRep(o, c.busiestWeek, std::nullopt); },
         .headsRepeat = true},
        {"job information",
         [](const ReportOutput& o, const Choices& c) { return JobInfoRep(o, c.bigJob); }},
        {.name = "cutting history",
         .run = [](const ReportOutput& o, const Choices& c) { return CutHistoryRep(o, c.cutsJob); },
         .headsRepeat = true},
        {"project order", projectOrder},
        {"cut sheet", cutSheet},
        {"project order with long special instructions",
         [](const ReportOutput& o, const Choices& c) {
             return JobOrderRep(o, c.sheetJob, "Harbour Outfitters", "PO-4471", "Spring run",
                                longInstructions(), true);
         }},
        {"cut sheet with long special instructions",
         [](const ReportOutput& o, const Choices& c) {
             return CutSheetRep(o, c.sheetJob, "Harbour Outfitters", "PO-4471", "Spring run",
                                longInstructions(), true);
         }},
        {"strip cut sheet", stripCutSheet},
        {"bill of materials",
         [](const ReportOutput& o, const Choices& c) {
             return BillOfMaterialsRep(o, c.billItem, 150, false);
         }},
        // A bill row taller than a page, and colour lists that take the
        // closing part or the header past a page.
        {.name = "material listing with a material of 45 instance lines",
         .run = [](const ReportOutput& o,
                   const Choices& c) { return BillOfMaterialsRep(o, c.longItem, 100, false); },
         .onEveryPage = "Total Cost:"},
        {.name = "project order with 32 colours", .run = projectOrder, .colours = 32},
        {.name = "project order with 60 colours", .run = projectOrder, .colours = 60},
        {.name = "cut sheet with 32 colours", .run = cutSheet, .colours = 32},
        {.name = "cut sheet with 60 colours", .run = cutSheet, .colours = 60},
        {.name = "strip cut sheet with 32 colours", .run = stripCutSheet, .colours = 32},
        {.name = "strip cut sheet with 60 colours", .run = stripCutSheet, .colours = 60},
        // A colour list taller than a page alone, with few materials.
        {.name = "project order of few materials with 120 colours",
         .run = [](const ReportOutput& o,
                   const Choices& c) { return JobOrderRep(o, c.fewJob, "", "", "", "", true); },
         .colours = 120},
        {.name = "cut sheet of few materials with 120 colours",
         .run = [](const ReportOutput& o,
                   const Choices& c) { return CutSheetRep(o, c.fewJob, "", "", "", "", true); },
         .colours = 120},
        {.name = "strip cut sheet with 120 colours",
         .run = [](const ReportOutput& o,
                   const Choices& c) { return StripCutRep(o, c.stripJob, "", "", true); },
         .colours = 120},
        {"priority summary by job",
         [](const ReportOutput& o, const Choices&) { return PrioritySortedRep(o, "Job"); }},
        {"record breakers",
         [](const ReportOutput& o, const Choices& c) {
             return RecordBreakerRep(o, true, c.lastDay.addYears(-2), c.lastDay, 150);
         }},
        {"job steps by employee",
         [](const ReportOutput& o, const Choices& c) {
             return JobStepsRep(o, c.stepsJob, true, true);
         }},
        {"specification sheet",
         [](const ReportOutput& o, const Choices& c) { return JobSpecRep(o, c.specJob); }},
        {.name = "material listing",
         .run = [](const ReportOutput& o, const Choices&) { return MaterialListRep(o); },
         .printedOnly = true},
    };
    return cases;
}

FrmReport* EveryReportPageTest::showInPreview(const ReportCase& report,
                                              print::RecordingSurface& layout) {
    supervisor::colorUnits() = colourList(report.colours);
    EXPECT_TRUE(report.run(ReportOutput(layout, progress), choices));
    FrmReport* window = FrmReport::loaded();
    EXPECT_NE(window, nullptr);
    return window;
}

TEST_F(EveryReportPageTest, EveryPreviewPageShowsItsRowsWholeAboveTheFooter) {
    std::set<int> kinds;
    for (const ReportCase& report : reportCases()) {
        if (report.printedOnly) continue;
        SCOPED_TRACE(report.name);
        print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
        FrmReport* window = showInPreview(report, layout);
        if (!window) continue;
        kinds.insert(window->reportKind());
        EXPECT_GE(window->pages().pageCount(), 2) << "several pages";
        expectRowsWholeOnOnePage(*window, layout, report.headsRepeat);
        if (report.onEveryPage) expectOnEveryPage(*window, report.onEveryPage);
        delete window;
    }
    std::set<int> every;
    for (int kind = 1; kind <= supervisor::kLastReportKind; ++kind) every.insert(kind);
    EXPECT_EQ(kinds, every) << "a case for every kind the preview shows";
}

void EveryReportPageTest::printOnPortraitPaper(const PaperCheck& check) {
    const QMarginsF quarterInch(18, 18, 18, 18);
    const struct {
        const char* name;
        QPageLayout sheet;
    } sheets[] = {
        {"Letter", print::letterPageLayout()},
        {"A4", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, quarterInch,
                           QPageLayout::Point)},
    };
    for (const ReportCase& report : reportCases()) {
        SCOPED_TRACE(report.name);
        supervisor::colorUnits() = colourList(report.colours);
        for (const auto& sheet : sheets) {
            print::RecordingSurface paper(sheet.sheet);
            ASSERT_TRUE(report.run(ReportOutput(paper, progress), choices)) << sheet.name;
            check(report, paper, sheet.name);
        }
    }
}

TEST_F(EveryReportPageTest, NothingPrintedPassesTheSheetsWidth) {
    printOnPortraitPaper([](const ReportCase&, const print::RecordingSurface& paper,
                            const char* sheet) { expectWithinTheWidth(paper, sheet); });
}

// A text printed on a page: its ink (blanks at either end left out), its
// box, and the width of a print column in its font.
struct PrintedText {
    QString text;
    double left = 0;
    double right = 0;
    double boxLeft = 0;
    double boxRight = 0;
    double top = 0;
    double bottom = 0;
    double column = 0;
    double blank = 0;
};
using PrintedLine = std::vector<PrintedText>;

// The page an entry stands on: a sheet of paper, or a preview page as the
// layout drew it.
int pageOf(const print::RecordingSurface& surface, const Recorded& entry) {
    return surface.isPrinter() ? entry.page : entry.drawing;
}

// The texts of one printed page above its footer, a line each from the top
// down, each line from the left; texts printed one right after another (a
// label and its value) are one text.
std::vector<PrintedLine> printedLines(const print::RecordingSurface& paper, int page) {
    std::vector<const Recorded*> entries;
    for (const Recorded& entry : paper.log())
        if (pageOf(paper, entry) == page) entries.push_back(&entry);
    // The footer: the last rule across the page, and what follows it.
    std::size_t footer = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Recorded& e = *entries[i];
        if (e.kind == Recorded::Kind::Line && std::abs(e.at.y() - e.to.y()) < 0.5 &&
            std::min(e.at.x(), e.to.x()) < 0.5 &&
            std::max(e.at.x(), e.to.x()) > paper.scaleWidth() - 0.5)
            footer = i;
    }
    print::RecordingSurface probe;
    std::vector<PrintedText> texts;
    for (std::size_t i = 0; i < footer; ++i) {
        const Recorded& e = *entries[i];
        if (e.kind != Recorded::Kind::Text || e.text.trimmed().isEmpty()) continue;
        probe.setFontName(e.fontName);
        probe.setFontSize(e.fontSize);
        probe.setFontBold(e.bold);
        probe.setFontUnderline(e.underline);
        const supervisor::InkSpan ink = supervisor::textInk(probe, e.text).at(e.at.x());
        texts.push_back({e.text, ink.left, ink.right, e.at.x(), e.at.x() + e.width, e.at.y(),
                         e.at.y() + e.height, probe.columnX(2), probe.textWidth(" ")});
    }
    std::vector<PrintedLine> lines;
    for (const PrintedText& text : texts) {
        // A text shares a line with one whose box it overlaps by half a height.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const PrintedLine& l) {
            const double overlap =
                std::min(l.front().bottom, text.bottom) - std::max(l.front().top, text.top);
            return overlap >
                   0.5 * std::min(l.front().bottom - l.front().top, text.bottom - text.top);
        });
        if (line == lines.end())
            lines.push_back({text});
        else
            line->push_back(text);
    }
    std::sort(lines.begin(), lines.end(), [](const PrintedLine& a, const PrintedLine& b) {
        return a.front().top < b.front().top;
    });
    for (PrintedLine& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PrintedText& a, const PrintedText& b) { return a.boxLeft < b.boxLeft; });
        PrintedLine joined;
        for (const PrintedText& text : line) {
            if (!joined.empty() && std::abs(text.boxLeft - joined.back().boxRight) < 0.5) {
                joined.back().text += text.text;
                joined.back().right = text.right;
                joined.back().boxRight = text.boxRight;
            } else {
                joined.push_back(text);
            }
        }
        line = joined;
    }
    return lines;
}

// A head of a table, and where its values stand under it: from its left
// edge, `offset` print columns further right where the report has them there
// ("Length" 72, its values 74); or, `right`, ending at its right edge (a day
// head may end two blanks beyond its column, as "  Wednesday" does).
struct TableHead {
    QString text;
    bool right = false;
    double offset = 0;
};
// The heads of a table as printed (blanks at either end left out), and how
// the lines that end its rows start, where lines of another kind follow
// them (on the preview, a closing part that runs on follows the heads from
// any of its lines).
struct TableHeads {
    std::vector<TableHead> heads;
    QStringList until;
};

// The tables of each kind whose heads stand over print columns.
const std::map<std::string, std::vector<TableHeads>>& tableHeads() {
    static const std::vector<TableHead> materials{
        {"Qty"}, {"Size (In Inches)"}, {"Color"}, {"Material"}};
    static const std::map<std::string, std::vector<TableHeads>> heads = {
        {"strip cut sheet",
         {{{{"Material Description"},
            {"Color"},
            {"Quantity"},
            {"Length", false, 2},
            {"Count"},
            {"Initials"}},
           {}}}},
        {"cut sheet",
         {{materials, {"==="}},
          {{{"Material Description"},
            {"Units/Ply"},
            {"Roll #"},
            {"Color"},
            {"Inches/Ply"},
            {"Total Plys"},
            {"Total Units"}},
           {"Cutter Initials", "Marker Initials", "Marker Checked By", "Material Checked By"}}}},
        {"project order", {{materials, {"==="}}}},
        {"weekly hours",
         {{{{"Employee Name"},
            {"Sunday", true},
            {"Monday", true},
            {"Tuesday", true},
            {"Wednesday", true},
            {"Thursday", true},
            {"Friday", true},
            {"Saturday", true},
            {"Total", true}},
           {}}}},
    };
    return heads;
}

// The tables of a case's kind: of the longest kind its name starts with
// ("cut sheet with 32 colours" prints the cut sheet); none.
std::vector<TableHeads> tableHeadsOf(const std::string& name) {
    std::size_t longest = 0;
    std::vector<TableHeads> found;
    for (const auto& [kind, heads] : tableHeads())
        if (name.starts_with(kind) && kind.size() > longest) {
            longest = kind.size();
            found = heads;
        }
    return found;
}

// How far a value stands from where its head puts it, in print columns of
// the head's font, and how far it may.
double offColumn(const PrintedText& head, const TableHead& design, const PrintedText& value) {
    if (design.right) return std::abs(value.right - head.right) / head.column;
    return std::abs((value.boxLeft - head.boxLeft) / head.column - design.offset);
}

// The checks of one report printed on a narrow sheet, or laid out on the
// preview's pages: every item inside the page, no two texts of a line
// touching, and each head of its tables within a print column of its values.
void expectTablesKeepTheirColumns(const print::RecordingSurface& paper, const char* sheet,
                                  const std::vector<TableHeads>& tables) {
    const double width = paper.scaleWidth();
    const double height = paper.scaleHeight();
    int pages = 0;
    for (const Recorded& e : paper.log()) {
        pages = std::max(pages, pageOf(paper, e));
        QRectF box;
        switch (e.kind) {
            case Recorded::Kind::Text:
                box = QRectF(e.at, QSizeF(e.width, e.height));
                break;
            case Recorded::Kind::Line:
            case Recorded::Kind::Box:
            case Recorded::Kind::FilledBox:
                box = QRectF(e.at, e.to).normalized();
                break;
            case Recorded::Kind::Ellipse:
                box = QRectF(e.at - QPointF(e.width, e.height), e.at + QPointF(e.width, e.height));
                break;
            default:
                continue;
        }
        EXPECT_TRUE(support::within(box, QRectF(0, 0, width, height)))
            << sheet << ", page " << pageOf(paper, e) << ": '" << e.text.toStdString() << "' from "
            << box.left() << ", " << box.top() << " to " << box.right() << ", " << box.bottom()
            << " on a page " << width << " by " << height;
    }
    for (int page = 1; page <= pages; ++page) {
        const std::vector<PrintedLine> lines = printedLines(paper, page);
        for (const PrintedLine& line : lines)
            for (std::size_t i = 1; i < line.size(); ++i)
                // Half a blank at the least, or the texts read as one.
                EXPECT_GE(line[i].left - line[i - 1].right, line[i].blank / 2 - 1)
                    << sheet << ", page " << page << ": '" << line[i - 1].text.toStdString()
                    << "' touches '" << line[i].text.toStdString() << "'";
        const TableHeads* table = nullptr;
        const PrintedLine* heads = nullptr;
        for (const PrintedLine& line : lines) {
            QStringList texts;
            for (const PrintedText& text : line) texts << text.text.trimmed();
            const auto found = std::find_if(tables.begin(), tables.end(), [&](const TableHeads& t) {
                QStringList names;
                for (const TableHead& head : t.heads) names << head.text;
                return names == texts;
            });
            if (found != tables.end()) {
                table = &*found;
                heads = &line;
                continue;
            }
            if (table &&
                std::any_of(table->until.begin(), table->until.end(),
                            [&](const QString& end) { return texts.front().startsWith(end); }))
                table = nullptr;
            // A row: a line of several texts under the heads.
            if (!table || line.size() < 2) continue;
            for (const PrintedText& value : line) {
                std::size_t nearest = 0;
                for (std::size_t h = 1; h < heads->size(); ++h)
                    if (offColumn((*heads)[h], table->heads[h], value) <
                        offColumn((*heads)[nearest], table->heads[nearest], value))
                        nearest = h;
                const PrintedText& head = (*heads)[nearest];
                // A day head may end two blanks beyond its column.
                const double allowed =
                    table->heads[nearest].right ? 1 + 2 * head.blank / head.column : 1;
                EXPECT_LE(offColumn(head, table->heads[nearest], value), allowed + 0.01)
                    << sheet << ", page " << page << ": '" << value.text.toStdString() << "' from "
                    << value.boxLeft << " to " << value.right << " under '"
                    << head.text.toStdString() << "' from " << head.boxLeft << " to " << head.right;
            }
        }
    }
}

TEST_F(EveryReportPageTest, OnPortraitPaperTablesKeepTheirColumnsAndTextsTheirGaps) {
    printOnPortraitPaper(
        [](const ReportCase& report, const print::RecordingSurface& paper, const char* sheet) {
            expectTablesKeepTheirColumns(paper, sheet, tableHeadsOf(report.name));
        });
}

// A text as a page draws it: where it starts across and how wide it is, which
// its type sets.
struct PlacedText {
    QString text;
    double x = 0;
    double width = 0;
};

std::vector<PlacedText> placedTexts(const print::PreviewPage& page) {
    std::vector<PlacedText> texts;
    for (const PageItem& item : page.items())
        if (item.kind == PageItem::Kind::Text)
            texts.push_back({item.text, item.from.x(), item.width});
    return texts;
}

std::vector<PlacedText> placedTexts(const print::RecordingSurface& layout, int drawing) {
    std::vector<PlacedText> texts;
    for (const Recorded& entry : layout.log())
        if (entry.kind == Recorded::Kind::Text && entry.drawing == drawing)
            texts.push_back({entry.text, entry.at.x(), entry.width});
    return texts;
}

// Whether a case prints one of the job documents, whose lines stand in their
// tables (ReportTable).
bool printsJobDocument(const std::string& name) {
    return std::any_of(std::begin(kJobDocuments), std::end(kJobDocuments),
                       [&name](const char* document) { return name.starts_with(document); });
}

// Each preview page of a job document draws what the layout measured for it:
// the same texts on the same lines, each at the same place across in the
// same type. A table drawn closer on the narrow page has one factor and one
// type for the layout and the drawer, on every page.
TEST_F(EveryReportPageTest, EveryDocumentPageDrawsItsLinesAsTheLayoutMeasuredThem) {
    for (const ReportCase& report : reportCases()) {
        if (!printsJobDocument(report.name)) continue;
        SCOPED_TRACE(report.name);
        print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
        FrmReport* window = showInPreview(report, layout);
        if (!window) continue;
        const int pages = window->pages().pageCount();
        window->CmdFst_Click();
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            if (page > 1) support::click(*window, "CmdNext");
            const print::PreviewPage& shown = window->shownPage();
            EXPECT_EQ(support::textLines(shown), support::textLines(layout.log(), page));
            const std::vector<PlacedText> drawn = placedTexts(shown);
            const std::vector<PlacedText> laidOut = placedTexts(layout, page);
            ASSERT_EQ(drawn.size(), laidOut.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_EQ(drawn[i].text, laidOut[i].text);
                EXPECT_NEAR(drawn[i].x, laidOut[i].x, 0.5) << drawn[i].text.toStdString();
                EXPECT_NEAR(drawn[i].width, laidOut[i].width, 0.5) << drawn[i].text.toStdString();
            }
        }
        expectTablesKeepTheirColumns(layout, "the preview", tableHeadsOf(report.name));
        delete window;
    }
}

}  // namespace
