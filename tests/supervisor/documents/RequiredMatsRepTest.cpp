/*
 * Checks the output of RequiredMatsRep, grouped by priority, and of JobMatsRep, for a single job,
 * on a recording printer surface and in the preview window. The fixture seeds catalogue materials,
 * bill rows and splits; the tests then compare the text lines, the columns' right edges, the bold
 * flags and font sizes, the page breaks and the progress calls. The preview tests go through the
 * window's buttons: they read each page in turn, save a PDF, print, and redraw pages after the
 * data has changed. Paper and preview must agree on lines, yet the preview's figure columns sit to
 * the left of the paper's.
 */
#include <functional>
#include <map>

#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/RequiredMatsRows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/RequiredMatsFixture.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportTexts.h"

// The two required materials reports on paper and in the preview: their
// groups, lines and totals, their columns, their pages, their progress, and
// what reaches the printer and a PDF file from the preview.
namespace {

using print::Recorded;
using supervisor::FrmReport;

// The column heads of the report by priority; kJobHeads are the heads of the one-job report.
const QString kHeads = "Job Number|Inventory ID|Job Description|Quantity|Yards|Date";
const QString kJobHeads = "Material/Color|Quantity|Yards|Date";
const QString kMarch1 = "03/01/2026";

class RequiredMatsRepTest : public RequiredMatsFixture {
protected:
    // Velvet priced per inch, buttons per item; Velvet in red and blue
    // interleaved by job, a split without a date, and rows without a factor.
    void addMixedPriority() {
        addMaterial("Velvet", 0.5, true);
        addMaterial("Button", 0.25, false);
        addMaterial("Satin", 2, true);
        const db::Value null = db::Value::null();
        const auto n = [](double v) { return db::Value::fromDouble(v); };
        const auto l = [](int v) { return db::Value::fromLong(v); };
        addBill({{"A", "Velvet", n(36), l(1), "Red"},
                 {"B", "Velvet", n(36), l(1), "Blue"},
                 {"C", "Button", n(1), l(3), "Black"},
                 {"D", "Velvet", null, l(1), "Red"},
                 {"E", "Button", n(1), null, "Black"},
                 {"F", "Satin", null, l(2), "Green"},
                 {"G", "Lace", n(9), l(1), "White"}});
        addSplits({{.job = "J1", .item = "A", .qty = n(2)},
                   {.job = "J2", .item = "B"},
                   {.job = "J3", .item = "A", .qty = n(4)},
                   {.job = "J4", .item = "C", .qty = n(1000), .date = null},
                   {.job = "J5", .item = "D"},
                   {.job = "J6", .item = "E"},
                   {.job = "J7", .item = "F"},
                   {.job = "J8", .item = "G"},
                   {.job = "J9", .item = "A", .finished = true}});
    }
    // One group of `count` splits of one piece each, priced per item.
    void addOneLongGroup(int count) {
        addMaterial("Button", 0.25, false);
        addBill({{"P", "Button", db::Value::fromDouble(1), db::Value::fromLong(1), "Black"}});
        addNumberedSplits(count, "P");
    }
    // Job J1 with `count` materials priced per inch, M001, M002, ...
    void addJobOfManyMaterials(int count) {
        // Creates catalogue materials M001, M002 and so on, each with price 1, using the same
        // recursive counter as addNumberedSplits.
        execute(
            "INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT 'M' || substr('000' || i, -3), 1, -1 FROM n",
            {db::Value::fromLong(count)});
        // Gives item Q one bill row for every M material, with 36 inches and 1 piece each. A
        // single split of Q then yields one line per material in the one-job report.
        execute(
            "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FINCHES, FQTY, FCOLOR) "
            "SELECT 'Q', FMATERIAL, 'Cut', 36, 1, 'Red' FROM MATIND WHERE FMATERIAL LIKE 'M%'");
        addSplits({{.job = "J1", .item = "Q"}});
    }
    bool required(print::PageSurface& surface, int mode, const QString& condition,
                  const QStringList& pass = {}) {
        return supervisor::RequiredMatsRep(to(surface), mode, condition, pass);
    }
};

TEST_F(RequiredMatsRepTest, GroupsRunInTheReportsOrderEachWithItsTotals) {
    addMixedPriority();
    print::RecordingSurface printer;
    // Mode 2 with condition "1" is the priority report; the page heading below reads "Required
    // Materials for Priority: 1".
    ASSERT_TRUE(required(printer, 2, "1"));
    EXPECT_EQ(printer.entries(Recorded::Kind::EndDoc).size(), 1u);
    const QStringList lines = support::textLines(printer.log(), 0, 1);
    EXPECT_EQ(lines.mid(0, 2),
              (QStringList{support::kTestCompany, "Required Materials for Priority: 1"}));
    // The groups follow material order (Button, Satin, Velvet). Within each group the jobs run in
    // number order. Velvet J1 needs 2 × 36 inches = 2.00 yards, costing 72 × 0.5 = $36.00. J3 and
    // J5 total 4.00 yards and $72.00, because D adds nothing.
    EXPECT_EQ(bodyOf(lines), (QStringList{
                                 // Pieces with thousands, a line without a date; a missing
                                 // factor prints no figure and adds nothing.
                                 "Button     Black",
                                 "J4|C|Tote bag|3,000|",
                                 "J6|E|Tote bag|" + kMarch1,
                                 "3,000|$750.00",
                                 // Only rows without a factor: totals of 0.
                                 "Satin     Green",
                                 "J7|F|Tote bag|" + kMarch1,
                                 "0.00|$0.00",
                                 // One material in two colours interleaved by job.
                                 "Velvet     Red",
                                 "J1|A|Tote bag|2.00|" + kMarch1,
                                 "2.00|$36.00",
                                 "Velvet     Blue",
                                 "J2|B|Tote bag|1.00|" + kMarch1,
                                 "1.00|$18.00",
                                 "Velvet     Red",
                                 "J3|A|Tote bag|4.00|" + kMarch1,
                                 "J5|D|Tote bag|" + kMarch1,
                                 "4.00|$72.00",
                             }));

    // Figures end at their columns of the page width; heads and totals bold.
    const double width = printer.scaleWidth();
    const struct {
        const char* text;
        double edge;
        bool bold;
        double size;
    } placed[] = {{"Quantity", 0.75, true, 14},   {"Yards", 0.87, true, 14},
                  {"Date", 0.99, true, 14},       {"3,000", 0.75, false, 10},
                  {"2.00", 0.87, false, 10},      {"$750.00", 0.99, true, 10},
                  {"03/01/2026", 0.99, false, 10}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.text);
        const Recorded* e = support::findText(printer.log(), p.text);
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(support::rightEdge(*e), p.edge * width, 1e-6);
        EXPECT_EQ(e->bold, p.bold);
        EXPECT_EQ(e->fontSize, p.size);
    }
    const Recorded* heading = support::findText(printer.log(), "Velvet     Blue");
    EXPECT_TRUE(heading->bold);
    EXPECT_EQ(heading->at.x(), 0);
    EXPECT_NEAR(support::findText(printer.log(), "B")->at.x(), 0.15 * width, 1e-6);
    EXPECT_NEAR(support::findText(printer.log(), "Job Description")->at.x(), 0.3 * width, 1e-6);
    EXPECT_EQ(printer.orientation(), print::kPortrait);
    EXPECT_EQ(heading->fontName, "MS San Serif");
    // The seven printed rows (J4, J6, J7, J1, J2, J3, J5) match "set 0 7" and the seven update
    // calls. The finished J9 and the Lace job J8 are not counted.
    EXPECT_EQ(
        host->progressCalls,
        (std::vector<QString>{"show Generating Required Materials Report", "set 0 7", "update",
                              "update", "update", "update", "update", "update", "update", "hide"}));

    // The preview's figures end 0.05 of the width short of their heads.
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    // A RecordingSurface of preview size makes the report open the preview window. The surface
    // also keeps the layout, so it can be compared with what the window shows.
    ASSERT_TRUE(required(layout, 2, "1"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kRequiredMatsRep);
    EXPECT_EQ(bodyOf(support::textLines(window->shownPage())), bodyOf(lines));
    const double shown = window->surface().scaleWidth();
    // In the preview, Quantity and Yards figures end 0.05 short of their heads: 0.70 and 0.82
    // against 0.75 and 0.87. The price still ends at 0.99.
    for (const auto& [text, edge] : {std::pair{"Yards", 0.87},
                                     {"Quantity", 0.75},
                                     {"2.00", 0.82},
                                     {"3,000", 0.7},
                                     {"$750.00", 0.99}}) {
        SCOPED_TRACE(text);
        const print::PageItem* e = support::findText(window->shownPage(), text);
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(support::rightEdge(*e), edge * shown, 1e-6);
    }
}

TEST_F(RequiredMatsRepTest, AGroupAcrossPreviewPagesShowsItsHeadingAndTotalsOnEach) {
    addOneLongGroup(60);
    print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
    ASSERT_TRUE(required(layout, 2, "1"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const std::vector<QStringList> pages = previewPages(*window);
    ASSERT_GE(pages.size(), 2u);
    // Expects the page record of the last page to be 60, the number of rows laid out.
    EXPECT_EQ(window->pages().entry(static_cast<int>(pages.size())), 60);

    // Runs across all pages, so that no row may be skipped or repeated at a page break.
    int next = 1;  // the row each page should go on with
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "page " << k + 1);
        const QStringList body = bodyOf(pages[k]);
        ASSERT_GE(body.size(), 3);
        EXPECT_EQ(body.front(), "Button     Black");
        double pieces = 0;
        // body holds the heading first and the totals last; only the lines between them are rows.
        // Row n reads Jnnn|P|Split n|n|03/01/2026.
        for (qsizetype i = 1; i + 1 < body.size(); ++i, ++next) {
            EXPECT_EQ(body[i], QString("J%1|P|Split %2|%2|%3")
                                   .arg(next, 3, 10, QChar('0'))
                                   .arg(next)
                                   .arg(kMarch1));
            pieces += next;
        }
        // Each page's totals cover only the rows on that page. For example, a page holding rows 1
        // to 3 would show 6 pieces and $1.50.
        EXPECT_EQ(body.back(),
                  supervisor::quantityText(pieces) + '|' + supervisor::priceText(pieces * 0.25));
        // The layout put on the page what the page shows, its heading and
        // totals too, so the page ends where it was laid out to end.
        EXPECT_EQ(bodyOf(support::textLines(layout.log(), int(k) + 1)), body);
    }
    EXPECT_EQ(next, 61) << "every row once, the last page ending with the last row";

    // On paper the group has one heading and one total.
    print::RecordingSurface printer;
    ASSERT_TRUE(required(printer, 2, "1"));
    // On paper the single group is printed whole: its heading appears once, and its totals are 1 +
    // … + 60 = 1,830 pieces and 1,830 × 0.25 = $457.50.
    EXPECT_EQ(printer.texts().count("Button     Black"), 1);
    EXPECT_TRUE(printer.texts().contains("1,830"));
    EXPECT_TRUE(printer.texts().contains("$457.50"));
    EXPECT_GE(printer.entries(Recorded::Kind::EndDoc).front().page, 2);
}

TEST_F(RequiredMatsRepTest, PagesBreakPastTheirShareOfThePageOnPaper) {
    addOneLongGroup(120);
    print::RecordingSurface printer;
    ASSERT_TRUE(required(printer, 2, "1"));
    std::map<int, std::vector<const Recorded*>> pages;
    // Row numbers are the only texts of the form J plus three digits; the job heads and other text
    // do not match this filter.
    for (const Recorded& e : printer.log())
        if (e.kind == Recorded::Kind::Text && e.text.startsWith("J") && e.text.size() == 4)
            pages[e.page].push_back(&e);
    ASSERT_GE(pages.size(), 3u);
    printer.setFontSize(10);
    // The limit is 0.9 of the page height less one 10-point line. The font size is set first so
    // that textHeight measures the body font.
    const double limit = 0.9 * (printer.scaleHeight() - printer.textHeight("P"));
    int rows = 0;
    for (const auto& [page, texts] : pages) {
        rows += static_cast<int>(texts.size());
        // The last page may stop anywhere, so it only adds its rows to the count.
        if (page == pages.rbegin()->first) break;
        const Recorded& last = *texts.back();
        EXPECT_LE(last.at.y(), limit) << "page " << page;
        // A page breaks right after the first row whose bottom passes the limit: that row starts
        // at or above the limit and ends below it.
        EXPECT_GT(last.at.y() + last.height, limit) << "page " << page;
    }
    EXPECT_EQ(rows, 120);
}

// A preview page ends with the last row that, with its group's totals under
// it, stands above the footer: one more row there, or a group's heading, row
// and totals after a group the page ends, would have passed it.
TEST_F(RequiredMatsRepTest, PreviewPagesEndWhereTheNextRowAndTheTotalsWouldPassTheFooter) {
    for (const int groups : {1, 30}) {
        SCOPED_TRACE(testing::Message() << groups << " groups");
        // One group of 120 rows makes pages that end inside a group. Thirty one-material groups of
        // four rows each make pages that may end between groups.
        if (groups == 1) {
            addOneLongGroup(120);
        } else {
            // Thirty groups of four rows: pages end at groups' ends too.
            std::vector<BillRow> bill;
            for (int g = 0; g < groups; ++g) {
                // Two-digit names such as "Button 07" keep the groups in their numeric order.
                const QString name = QString("Button %1").arg(g, 2, 10, QChar('0'));
                addMaterial(name, 0.25, false);
                bill.push_back({"P", db::Value(name), db::Value::fromDouble(1),
                                db::Value::fromLong(1), "Black"});
            }
            addBill(bill);
            addNumberedSplits(4, "P");
        }
        print::RecordingSurface layout(print::RecordingSurface::kPreviewSize);
        ASSERT_TRUE(required(layout, 2, "1"));
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        const std::vector<QStringList> bodies = previewPages(*window);
        ASSERT_GE(bodies.size(), 3u);
        window->CmdFst_Click();
        int atGroupEnds = 0;
        for (std::size_t k = 0; k < bodies.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "page " << k + 1);
            if (k > 0) support::click(*window, "CmdNext");
            const print::PreviewPage& shown = window->shownPage();
            const double rule = support::footerRule(shown);
            double foot = 0;
            double line = 0;
            for (const print::PageItem& item : shown.items()) {
                // Only texts above the footer rule count. foot ends as the lowest bottom among
                // them, and line as the height of the last text met.
                if (item.kind != print::PageItem::Kind::Text || item.from.y() > rule) continue;
                foot = std::max(foot, item.from.y() + item.height);
                line = item.height;
            }
            // Allows half a unit of slack for rounding in the laid-out positions.
            EXPECT_LE(foot, rule + 0.5);
            if (k + 1 == bodies.size()) break;
            // Headings are the lines without figures.
            const QStringList body = bodyOf(bodies[k]);
            QString heading;
            // The last line without a '|' is the page's last heading, which is the group the page
            // ends in.
            for (const QString& text : body)
                if (!text.contains('|')) heading = text;
            const bool inGroup = bodyOf(bodies[k + 1]).front() == heading;
            atGroupEnds += inGroup ? 0 : 1;
            // If the next page goes on with the same group, one more line would have passed the
            // rule. If it starts a new group, three lines would have: heading, row and totals.
            EXPECT_GT(foot + (inGroup ? 1 : 3) * line, rule);
        }
        if (groups > 1) {
            EXPECT_GT(atGroupEnds, 0);
        }
        delete window;
        // Empties all three tables so that the thirty-group case sees none of the single group's
        // rows.
        execute("DELETE FROM INFO");
        execute("DELETE FROM INVID");
        execute("DELETE FROM MATIND");
    }
}

TEST_F(RequiredMatsRepTest, TheOneJobReportSumsItsSplitsByMaterialColourAndDate) {
    addMixedPriority();
    const auto on = [](int day) { return db::Value::fromDate(db::Date::fromDate({2026, 3, day})); };
    // The job number contains a quote, so the report must pass it as text and not break its query.
    // The last split has a Null job number and is reached only through the marker.
    addSplits({{.job = "O'Neil", .item = "A", .qty = db::Value::fromDouble(2), .date = on(5)},
               {.job = "O'Neil", .item = "A", .qty = db::Value::fromDouble(3), .date = on(5)},
               {.job = "O'Neil", .item = "A", .date = on(9)},
               {.job = "O'Neil", .item = "C", .qty = db::Value::fromDouble(500), .date = on(5)},
               {.job = "O'Neil", .item = "D", .date = on(5)},
               {.job = "O'Neil", .item = "A", .finished = true, .date = on(5)},
               {.job = db::Value::null(), .item = "B", .date = on(7)}});
    // On 03/05, A needs 2 + 3 = 5.00 yards, and D adds nothing to it. C needs 500 × 3 = 1,500
    // pieces. The 03/09 split gives 1.00 yard. The finished split and the other jobs' splits are
    // left out.
    const QStringList expected{"Button     Black|1,500|03/05/2026",
                               "Velvet     Red|5.00|03/05/2026", "Velvet     Red|1.00|03/09/2026"};
    print::RecordingSurface printer;
    ASSERT_TRUE(supervisor::JobMatsRep(to(printer), "O'Neil"));
    const QStringList lines = support::textLines(printer.log(), 0, 1);
    EXPECT_TRUE(lines.contains("Required Materials for Job: O'Neil"));
    EXPECT_TRUE(lines.contains(kJobHeads));
    EXPECT_EQ(bodyOf(lines), expected);
    const double width = printer.scaleWidth();
    // The one-job columns end further left than those of the priority report: Quantity at 0.65,
    // Yards at 0.84 and Date at 0.99.
    for (const auto& [text, edge] : {std::pair{"Yards", 0.84},
                                     {"Quantity", 0.65},
                                     {"5.00", 0.84},
                                     {"1,500", 0.65},
                                     {"03/09/2026", 0.99}}) {
        SCOPED_TRACE(text);
        EXPECT_NEAR(support::rightEdge(*support::findText(printer.log(), text)), edge * width,
                    1e-6);
    }

    // The same lines and columns on the preview.
    ASSERT_TRUE(supervisor::JobMatsRep(toPreview(), "O'Neil"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kJobMatsRep);
    // Input 1 of the preview is the job number, quote included.
    EXPECT_EQ(window->reportInputs()[1].toString(), "O'Neil");
    EXPECT_EQ(bodyOf(support::textLines(window->shownPage())), expected);
    const print::PageItem* yards = support::findText(window->shownPage(), "5.00");
    EXPECT_NEAR(support::rightEdge(*yards), 0.84 * window->surface().scaleWidth(), 1e-6);

    // The marker: the splits without a job number.
    print::RecordingSurface marker;
    // kNullMarker asks for the splits that have no job number. Here that is the one blue Velvet
    // split dated 03/07.
    ASSERT_TRUE(supervisor::JobMatsRep(to(marker), supervisor::kNullMarker));
    EXPECT_EQ(bodyOf(support::textLines(marker.log(), 0, 1)),
              QStringList{"Velvet     Blue|1.00|03/07/2026"});
    EXPECT_TRUE(
        marker.texts().join("").contains("Required Materials for Job: " + supervisor::kNullMarker));
}

TEST_F(RequiredMatsRepTest, FromThePreviewEveryPageReachesThePrinterAndAPdfFile) {
    struct Case {
        const char* name;
        std::function<void()> seed;
        std::function<bool()> preview;
        const char* first;  // the first line's and the last line's first text
        const char* last;
        int kind;
    };
    const Case cases[] = {
        {"required materials", [this] { addOneLongGroup(90); },
         [this] { return supervisor::RequiredMatsRep(toPreview(), 2, "1", {"J045"}); }, "J001",
         "J090", supervisor::kRequiredMatsRep},
        {"one job", [this] { addJobOfManyMaterials(90); },
         [this] { return supervisor::JobMatsRep(toPreview(), "J1"); }, "M001", "M090",
         supervisor::kJobMatsRep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.seed();
        ASSERT_TRUE(c.preview());
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->reportKind(), c.kind);
        ASSERT_GE(window->pages().pageCount(), 3);
        support::click(*window, "CmdNext");

        // "Save as PDF...": every page, the preview staying on its page.
        const QString saved = dir.file(QString("%1-saved.pdf").arg(c.kind));
        dialogs->expectSaveFile(saved);
        support::click(*window, "CmdPdf");
        EXPECT_EQ(FrmReport::loaded(), window);
        // Saving to PDF leaves the same window open, still on page 2.
        EXPECT_EQ(window->pages().currentPage(), 2);
        print::RecordingSurface paper;
        // The same report is run to paper, and its EndDoc page gives the sheet count the PDF must
        // match.
        ASSERT_TRUE(window->reportKind() == supervisor::kJobMatsRep
                        ? supervisor::JobMatsRep(to(paper), "J1")
                        : supervisor::RequiredMatsRep(to(paper), 2, "1", {"J045"}));
        const int sheets = paper.entries(Recorded::Kind::EndDoc).front().page;
        ASSERT_GE(sheets, 2);
        EXPECT_EQ(support::pdf::pageCount(saved), sheets);
        const QString text = support::pdf::drawnText(saved);
        EXPECT_TRUE(text.contains(c.first));
        EXPECT_TRUE(text.contains(c.last));
        EXPECT_EQ(text.contains("J045"), false);
        EXPECT_TRUE(
            support::pdf::pageText(saved, sheets).contains(QString("Page: %1").arg(sheets)));

        // "Print Report" from page 2: the whole report, and the window closes.
        const QString printed = dir.file(QString("%1-printed.pdf").arg(c.kind));
        dialogs->expectPrint(true, printed);
        support::click(*window, "CmdPrint");
        // Once settle() has run, the window is closed, which the check below relies on.
        settle();
        EXPECT_EQ(FrmReport::loaded(), nullptr);
        // Although printing started from page 2, the print holds every sheet and begins with the
        // first line.
        EXPECT_EQ(support::pdf::pageCount(printed), sheets);
        EXPECT_TRUE(support::pdf::pageText(printed, 1).contains(c.first));
        // Clears the splits before the next case. The catalogue and bill rows from this case stay
        // in place.
        execute("DELETE FROM INFO");
    }
}

TEST_F(RequiredMatsRepTest, APageDrawnAfterItsRowsWentShowsWhatIsLeft) {
    addOneLongGroup(60);
    ASSERT_TRUE(supervisor::RequiredMatsRep(toPreview(), 2, "1", {}));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    const int last = window->pages().pageCount();
    ASSERT_GE(last, 2);

    // Splits finished meanwhile: the last page holds fewer rows, or none.
    execute("UPDATE INFO SET FFINISH = -1 WHERE FQTY > 55");
    support::click(*window, "CmdLast");
    QStringList body = bodyOf(support::textLines(window->shownPage()));
    ASSERT_GE(body.size(), 2);
    // The row before the totals is J055, so the redrawn page stops at the last open row.
    EXPECT_TRUE(body[body.size() - 2].startsWith("J055|"));

    // With every split finished, the first page still shows its report heading and footer, but no
    // body and no message.
    execute("UPDATE INFO SET FFINISH = -1");
    support::click(*window, "CmdFst");
    const QStringList lines = support::textLines(window->shownPage());
    EXPECT_TRUE(lines.contains("Required Materials for Priority: 1"));
    EXPECT_TRUE(bodyOf(lines).isEmpty());
    EXPECT_TRUE(lines.back().contains("Page:  1"));
    EXPECT_TRUE(dialogs->done());
}

}  // namespace
