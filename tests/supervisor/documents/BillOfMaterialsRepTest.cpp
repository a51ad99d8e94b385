/*
 * Drives BillOfMaterialsRep with an inventory id or a job, a total quantity and a by-job flag,
 * onto a recording surface for paper or onto a preview window. Paper runs are checked through the
 * surface's log of texts and positions. Preview runs go through FrmReport, whose page table gives
 * cumulative row counts that each page's rows and cost are compared against. Printing or saving
 * from the preview is checked by reading back the PDF text. Failure cases check that one message
 * is shown, nothing is printed or left loaded, and the progress display ends hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/DocumentTestBase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/reports/ReportChecks.h"

// The bill of materials: its figures, its material-instance lines, its
// preview pages with their own total cost, and what stops it.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;

// Seven spaces, expected as a text of its own among the material-instance lines.
const QString kSeven(7, ' ');
// The rule of 69 underscores printed after the heads and again before the total.
const QString kRule(69, '_');

class BillOfMaterialsRepTest : public DocumentTestBase {
protected:
    // Sends the report to the given surface through to(), so its log can be read afterwards.
    bool printBill(print::PageSurface& surface, const QString& job, double total, bool byjob) {
        return supervisor::BillOfMaterialsRep(to(surface), job, total, byjob);
    }
    // The texts of the line that holds the first item equal to `text`.
    static QStringList lineOf(const std::vector<Recorded>& log, const QString& text) {
        // Items count as one line when page, drawing and y all match the first item with this
        // text. Texts are collected in log order, and the result is empty when the text is absent.
        const Recorded* item = support::findText(log, text);
        QStringList line;
        for (const Recorded& other : log)
            if (item && other.kind == Recorded::Kind::Text && other.at.y() == item->at.y() &&
                other.page == item->page && other.drawing == item->drawing)
                line << other.text;
        return line;
    }
    // Forty more materials of IT4, each priced at i cents, and a job J400
    // making IT4.
    void addPricedItem() {
        // The materials get two-digit names M01 to M40 so the rows sort after Leather. The price
        // of i/100 goes through Currency, so M07 costs exactly .07.
        addMaterials("IT4", 40);
        for (int i = 1; i <= 40; ++i)
            execute("INSERT INTO MATIND (FMATERIAL, FPRICE, FINCHES) VALUES (?, ?, -1)",
                    {db::Value(QString("M%1").arg(i, 2, 10, QChar('0'))),
                     db::Value::fromCurrency(db::Currency::fromDouble(i / 100.0))});
        execute(
            "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FQTY, FFINISH) "
            "VALUES ('J400', 'a', 'IT4', 'Leather goods', 4, 0)");
    }
};

TEST_F(BillOfMaterialsRepTest, TheFiguresOfTheWorkedExample) {
    RecordingSurface paper;
    ASSERT_TRUE(printBill(paper, "IT1", 10, false));
    const std::vector<Recorded>& log = paper.log();
    // 10 x 2 x 18" = 360", 10.00 yards, at .05 an inch 18.
    EXPECT_EQ(lineOf(log, "Canvas"),
              QStringList({"Canvas", " 2 ", " 18 ", " 360 ", "10.00", " .05 ", " 18 "}));
    EXPECT_EQ(lineOf(log, "Webbing"),
              QStringList({"Webbing", " 1 ", " 40 ", " 400 ", "11.11", " .1 ", " 40 "}));
    // Not in the catalogue: no price, nothing added.
    EXPECT_EQ(lineOf(log, "Zipper"),
              QStringList({"Zipper", " 1 ", " 12 ", " 120 ", "3.33", "", ""}));
    EXPECT_EQ(lineOf(log, "Thread"), QStringList({"Thread", " 3 ", " 0 ", " 0 ", "0.00", "", ""}));

    // The expected texts are matched as an ordered subsequence: each must come after the previous
    // match, with other texts allowed in between.
    const QStringList texts = paper.texts();
    const QStringList expected = {
        "Bill of Materials", "Inventory ID:IT1", "Material", "Quantity", "Inches/Unit",
        "Total Inches", "Yards", "Price/Inch", "Total Price", "Color", "Quantity", "Inches", kRule,
        "Canvas", "Thread",
        // Webbing's lines in text order of their lengths, as stored.
        "Webbing", kSeven, "1", "10", "Red", "2", "12", "Blue", "3", "40", kSeven, "2", "9",
        "Zipper", "White", "1", "7", kRule, "Total Cost: 58 ", "Blue tote", "Page: 1"};
    qsizetype at = 0;
    for (const QString& text : expected) {
        const qsizetype found = texts.indexOf(text, at);
        EXPECT_GE(found, 0) << text.toStdString();
        // Searching on from one past a match keeps repeated texts such as "Quantity" or the rule
        // tied to their own occurrence.
        if (found >= 0) at = found + 1;
    }
    // The heads and the figures do not share every column.
    const double quantityHead = support::findText(log, "Quantity")->at.x();
    // The " 2 " figure lies to the right of the Quantity head, while color values start exactly
    // under their head.
    EXPECT_GT(support::findText(log, " 2 ")->at.x(), quantityHead);
    EXPECT_EQ(support::findText(log, "Color")->at.x(), support::findText(log, "Red")->at.x());
    // No orientation change is recorded, so the report prints in the surface's default
    // orientation.
    EXPECT_TRUE(paper.entries(Recorded::Kind::Orientation).empty());
    EXPECT_EQ(support::findText(log, "Bill of Materials")->fontName, "MS San Serif");
    // One show, a range of 1 to 3, two updates and a hide, in that order.
    EXPECT_EQ(progress.log(), QStringList({"show Creating Bill of Materials Report.", "set 1 3",
                                           "update", "update", "hide"}));
}

TEST_F(BillOfMaterialsRepTest, YardsAreGroupedAndATotalOf0PrintsZeros) {
    RecordingSurface large;
    // IT4's Leather: 2 x 5" a unit; 4444.4412 units are 1234.567 yards.
    ASSERT_TRUE(printBill(large, "IT4", 4444.4412, false));
    // Large yards get thousands separators and two decimals rather than an exponent form.
    EXPECT_TRUE(large.texts().contains("1,234.57"));

    RecordingSurface none;
    // With a total of 0, per-unit inches and price per inch still print; only the totals, yards
    // and cost become zero.
    ASSERT_TRUE(printBill(none, "IT1", 0, false));
    EXPECT_EQ(lineOf(none.log(), "Canvas"),
              QStringList({"Canvas", " 2 ", " 18 ", " 0 ", "0.00", " .05 ", " 0 "}));
    EXPECT_TRUE(none.texts().contains("Total Cost: 0 "));
}

TEST_F(BillOfMaterialsRepTest, OverlongTextsPushTheirFiguresToTheNextLine) {
    const QString longName = "Heavy waxed canvas, 18 oz";
    execute(
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY) "
        "VALUES ('IT1', ?, '_', 0, 6, 1)",
        {db::Value(longName)});
    execute(
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH) "
        "VALUES ('IT1', ?, 'Deep forest green', '4', '33')",
        {db::Value(longName)});
    RecordingSurface paper;
    ASSERT_TRUE(printBill(paper, "IT1", 1, false));
    const Recorded* name = support::findText(paper.log(), longName);
    const Recorded* figure = support::findText(paper.log(), " 6 ");
    // Within half a unit, the figure sits one text height below the overlong name. The same holds
    // below for an overlong color and its length.
    EXPECT_NEAR(figure->at.y(), name->at.y() + name->height, 0.5);
    const Recorded* color = support::findText(paper.log(), "Deep forest green");
    const Recorded* length = support::findText(paper.log(), "33");
    EXPECT_NEAR(length->at.y(), color->at.y() + color->height, 0.5);
}

TEST_F(BillOfMaterialsRepTest, EachPreviewPageClosesWithTheCostOfItsOwnRows) {
    addPricedItem();
    RecordingSurface layout(RecordingSurface::kPreviewSize);
    // By job: J400 is looked up to reach IT4 and its "Leather goods" description.
    ASSERT_TRUE(supervisor::BillOfMaterialsRep(to(layout), "J400", 10, true));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kBillOfMaterialsRep);
    EXPECT_EQ(window->reportTitle(), "Bill of Materials");
    // The rows laid out after a break (no header there) are in 13 points too.
    for (const Recorded& item : layout.log()) {
        if (item.kind == Recorded::Kind::Text && item.drawing > 1 && item.text.startsWith("M")) {
            EXPECT_EQ(item.fontSize, 13) << item.text.toStdString();
        }
    }
    // Input 1 holds the job as passed in and input 3 the by-job flag.
    EXPECT_EQ(window->reportInputs()[1].toString(), "J400") << "stored as received";
    EXPECT_TRUE(window->reportInputs()[3].toBool());
    const supervisor::PageTable& pages = window->pages();
    const int count = pages.pageCount();
    ASSERT_GE(count, 3);
    // The page table is cumulative. entry(p) is the number of rows through page p, here 41 for
    // Leather plus the 40 materials. Page p holds rows entry(p-1) up to entry(p)-1.
    EXPECT_EQ(pages.entry(count), 41);
    for (int page = 1; page <= count; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        const QStringList texts = shownTexts();
        EXPECT_TRUE(texts.contains("Inventory ID:IT4")) << page;
        // By material: Leather (no price), then M01 to M40, each 10 x 1 x 10"
        // at i cents: the row at position i costs i.
        int cost = 0;
        // Summing row positions gives the page's cost, since row i costs i and Leather at row 0
        // costs nothing. A page holding rows 0 to 12 would close with "Total Cost: 78 ".
        for (qint32 row = pages.entry(page - 1); row < pages.entry(page); ++row) cost += row;
        EXPECT_TRUE(texts.contains(QString("Total Cost: %1 ").arg(cost))) << page;
        EXPECT_TRUE(texts.contains("Leather goods")) << page;
        // The preview footer has two spaces after "Page:", unlike the paper footer.
        EXPECT_EQ(texts.back(), QString("Page:  %1").arg(page));
        // The first row of the page, in the body's 13 points as the item line is.
        const qint32 row = pages.entry(page - 1);
        // Row 0 is Leather; any other row is its two-digit M name.
        const print::PageItem* first = support::findText(
            window->shownPage(),
            row == 0 ? QString("Leather") : QString("M%1").arg(row, 2, 10, QChar('0')));
        ASSERT_NE(first, nullptr) << page;
        EXPECT_EQ(first->height, support::findText(window->shownPage(), "Inventory ID:IT4")->height)
            << page;
    }
    // Printing from the preview writes to the PDF file given to the print dialog, and it holds
    // both the title line and the last row.
    const QString printed = dir.file("bill.pdf");
    dialogs->expectPrint(true, printed);
    support::click(*window, "CmdPrint");
    settle();
    const QString text = support::pdf::drawnText(printed);
    EXPECT_TRUE(text.contains("Inventory ID:IT4"));
    EXPECT_TRUE(text.contains("M40"));
}

// Each preview page shows its title and heads, its rows each with its
// material-instance line, and its closing block, all above its footer; every
// row on exactly one page.
TEST_F(BillOfMaterialsRepTest, EveryRowAndEachPagesClosingBlockStandAboveTheFooter) {
    // Adds job J400 making IT4; this test prints by id.
    execute(
        "INSERT INTO INFO (FNUMBER, FDUP, FINVNO, FDESCRIPT, FQTY, FFINISH) "
        "VALUES ('J400', 'a', 'IT4', 'Leather goods', 4, 0)");
    struct Case {
        int added;  // to IT4's Leather, each 1 x 36" with one instance line
        double total;
    };
    // Seven rows fit a short report, while 41 force page breaks; both must keep every row and
    // closing block above the footer.
    for (const Case& c : {Case{6, 150}, Case{40, 10}}) {
        SCOPED_TRACE(testing::Message() << c.added + 1 << " rows");
        // Resets IT4 to Leather alone with no instance lines, so each case starts from the same
        // rows.
        execute("DELETE FROM INVID WHERE FINVID = 'IT4' AND FMATERIAL <> 'Leather'");
        execute("DELETE FROM BRKDWN WHERE FINVID = 'IT4'");
        addMaterials("IT4", c.added);
        // Every added material gets 36 inches a unit; Leather keeps its own figures.
        execute("UPDATE INVID SET FINCHES = 36 WHERE FINVID = 'IT4' AND FMATERIAL <> 'Leather'");
        QStringList rows{"Leather"};
        for (int i = 1; i <= c.added; ++i) rows << QString("M%1").arg(i, 2, 10, QChar('0'));
        ASSERT_TRUE(supervisor::BillOfMaterialsRep(toPreview(), "IT4", c.total, false));
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        const supervisor::PageTable& pages = window->pages();
        const int count = pages.pageCount();
        EXPECT_EQ(pages.entry(count), c.added + 1);
        QStringList shown;
        for (int page = 1; page <= count; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            if (page > 1) support::click(*window, "CmdNext");
            const print::PreviewPage& drawn = window->shownPage();
            const double rule = support::footerRule(drawn);
            const QStringList texts = shownTexts();
            // All but the footer's date and page number above its rule.
            int below = 0;
            for (const print::PageItem& item : drawn.items())
                if (item.kind == print::PageItem::Kind::Text && item.from.y() + item.height > rule)
                    ++below;
            EXPECT_EQ(below, 2);
            QStringList onPage;
            for (const QString& text : texts)
                if (rows.contains(text)) onPage << text;
            // The names shown on a page must be exactly that page's slice of the ordered rows.
            EXPECT_EQ(onPage,
                      rows.mid(pages.entry(page - 1), pages.entry(page) - pages.entry(page - 1)));
            shown << onPage;
            // Each added material brings one "Olive" instance line that must stay on its row's
            // page; Leather has none.
            EXPECT_EQ(texts.count("Olive"), onPage.size() - onPage.count("Leather"))
                << "each row's instance line with it";
            for (const char* closing : {"Inventory ID:IT4", "Leather goods"})
                EXPECT_TRUE(texts.contains(closing)) << closing;
            // Each page closes with exactly one total cost of its own.
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                    [](const QString& t) { return t.startsWith("Total Cost:"); }),
                      1);
        }
        EXPECT_EQ(shown, rows) << "every row once, in order";
        // The window is deleted before the next case opens its own, so FrmReport::loaded() finds
        // the new one.
        delete window;
    }
}

TEST_F(BillOfMaterialsRepTest, OnPaperALongItemRunsOnWithoutHeadsAndOneFooter) {
    addPricedItem();
    RecordingSurface paper;
    ASSERT_TRUE(printBill(paper, "IT4", 1, false));
    // Every page break on paper is automatic, the title prints once, and only the last sheet
    // carries a footer.
    const std::vector<Recorded> sheets = paper.entries(Recorded::Kind::NewPage);
    ASSERT_FALSE(sheets.empty());
    for (const Recorded& sheet : sheets) EXPECT_TRUE(sheet.automatic);
    EXPECT_EQ(paper.texts().count("Bill of Materials"), 1);
    QStringList footers;
    for (const QString& text : paper.texts())
        if (text.startsWith("Page: ")) footers << text;
    // N sheet breaks mean N+1 sheets, so the single footer reads the last page number.
    EXPECT_EQ(footers, QStringList{QString("Page: %1").arg(sheets.size() + 1)});
    EXPECT_TRUE(paper.texts().contains("Total Cost: 82 ")) << "all 40 rows: 820 tenths";
}

TEST_F(BillOfMaterialsRepTest, SaveAsPdfWritesEveryPage) {
    addPricedItem();
    ASSERT_TRUE(supervisor::BillOfMaterialsRep(toPreview(), "IT4", 1, false));
    const QString saved = dir.file("saved.pdf");
    dialogs->expectSaveFile(saved);
    support::click(*FrmReport::loaded(), "CmdPdf");
    // The saved file must have at least two pages, and its last page must carry the matching
    // footer.
    const int pages = support::pdf::pageCount(saved);
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(support::pdf::pageText(saved, pages).contains(QString("Page: %1").arg(pages)));
    const QString text = support::pdf::drawnText(saved);
    for (const char* row : {"Leather", "M01", "M40", "Total Cost:"})
        EXPECT_TRUE(text.contains(row)) << row;
}

TEST_F(BillOfMaterialsRepTest, ApostrophesAndOtherLettersFindTheirRows) {
    execute(
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER, FINCHES, FQTY) "
        "VALUES (?, ?, '_', 0, 4, 1)",
        {db::Value(QString::fromUtf8("ÏT'3")), db::Value(QString::fromUtf8("Kid's suède"))});
    execute(
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH) VALUES (?, ?, ?, '2', '3')",
        {db::Value(QString::fromUtf8("ÏT'3")), db::Value(QString::fromUtf8("Kid's suède")),
         db::Value(QString::fromUtf8("Rosé d'été"))});
    execute("INSERT INTO MATIND (FMATERIAL, FPRICE) VALUES (?, 1)",
            {db::Value(QString::fromUtf8("Kid's suède"))});
    struct Case {
        QString job;
        bool byjob;
    };
    // Job JÖ'1 and id ÏT'3 must both reach the same item and the same lines.
    const Case cases[] = {{QString::fromUtf8("JÖ'1"), true}, {QString::fromUtf8("ÏT'3"), false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(supervisor::BillOfMaterialsRep(toPreview(), c.job, 2, c.byjob));
        FrmReport* window = FrmReport::loaded();
        EXPECT_EQ(window->reportInputs()[1].toString(), c.job);
        const QStringList page = shownTexts();
        for (const QString& text :
             {QString::fromUtf8("Inventory ID:ÏT'3"), QString("Felt"), QString("Green"),
              QString::fromUtf8("Kid's suède"), QString::fromUtf8("Rosé d'été"), QString("Cord"),
              QString("Felt case")})
            EXPECT_TRUE(page.contains(text)) << text.toStdString();
        // Felt 2 x 1 x 20" at .25: 10; the suède 2 x 1 x 4" at 1: 8.
        EXPECT_TRUE(page.contains("Total Cost: 18 "));
        // Each case prints to its own file, so one run's PDF cannot satisfy the other's check.
        const QString printed = dir.file(c.byjob ? "by-job.pdf" : "by-id.pdf");
        dialogs->expectPrint(true, printed);
        support::click(*window, "CmdPrint");
        settle();
        EXPECT_TRUE(support::pdf::drawnText(printed).contains(QString::fromUtf8("Rosé d'été")));
    }
}

TEST_F(BillOfMaterialsRepTest, NothingToPrintEndsWithItsMessage) {
    execute("INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES ('J500', 'a', 0)");
    const QString noItem = "There is no inventory item for this job.";
    const QString noRows = "There are no selected jobs";
    struct Case {
        const char* what;
        QString job;
        bool byjob;
        QString message;
        bool progressShown;
    };
    // Lookups of the job fail before progress appears, while an item without rows shows progress
    // first. Every case must end with "hide".
    const Case cases[] = {
        {"no such job", "J999", true, noItem, false},
        {"a job without an item", "J500", true, noItem, false},
        {"a job whose item has no rows", "J300", true, noRows, true},
        {"no such inventory id", "IT9", false, noRows, true},
        {"an empty id", "", false, noRows, true},
    };
    for (const Case& c : cases) {
        // Each case runs once to paper and once to preview, and neither may leave a document,
        // texts or a loaded window.
        for (const bool printer : {true, false}) {
            progress.clearLog();
            RecordingSurface paper;
            dialogs->expectMessage(c.message);
            EXPECT_FALSE(supervisor::BillOfMaterialsRep(printer ? to(paper) : toPreview(), c.job,
                                                        10, c.byjob))
                << c.what;
            EXPECT_TRUE(dialogs->done()) << c.what;
            EXPECT_FALSE(paper.hasDocument()) << c.what;
            EXPECT_TRUE(paper.texts().isEmpty()) << c.what;
            EXPECT_EQ(FrmReport::loaded(), nullptr) << c.what;
            EXPECT_EQ(progress.log().front().startsWith("show"), c.progressShown) << c.what;
            EXPECT_EQ(progress.log().back(), "hide") << c.what;
        }
    }
}

TEST_F(BillOfMaterialsRepTest, EmptyFieldsPrintAsEmptyTextOr0) {
    execute("INSERT INTO INVID (FINVID, FSTEP, FSTEPORDER, FCOLOR) VALUES ('IT7', 'Sew', 1, NULL)");
    execute(
        "INSERT INTO INVID (FINVID, FMATERIAL, FSTEP, FSTEPORDER) VALUES ('IT7', 'Felt', '_', 0)");
    execute("INSERT INTO MATIND (FMATERIAL, FPRICE) VALUES ('Felt', NULL)");
    execute("UPDATE MATIND SET FPRICE = NULL WHERE FMATERIAL = 'Felt'");
    execute(
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH) VALUES ('IT7', 'Felt', "
        "NULL, NULL, NULL)");
    RecordingSurface paper;
    ASSERT_TRUE(printBill(paper, "IT7", 5, false));
    EXPECT_EQ(lineOf(paper.log(), "Felt"),
              QStringList({"Felt", " 0 ", " 0 ", " 0 ", "0.00", "", ""}));
    EXPECT_TRUE(paper.texts().contains(kSeven));
    EXPECT_TRUE(paper.texts().contains("Total Cost: 0 "));
}

// A total price, or the total cost of prices that fit, beyond an amount's
// range: not printed in exponent form, but the one message of a figure too
// large, and nothing printed or previewed.
TEST_F(BillOfMaterialsRepTest, PricesTooLargeForAnAmountEndTheReportSayingSo) {
    struct Case {
        const char* what;
        const char* canvas;   // per inch; 360 inches at a total order of 10
        const char* webbing;  // 400 inches
    };
    // The first case overflows one row's total price. In the second, each row fits but their sum
    // does not.
    const Case cases[] = {
        {"a total price", "900000000000000", "0.1"},
        {"the total cost", "1300000000000", "1250000000000"},
    };
    for (const Case& c : cases) {
        execute(QString("UPDATE MATIND SET FPRICE = %1 WHERE FMATERIAL = 'Canvas'").arg(c.canvas));
        execute(
            QString("UPDATE MATIND SET FPRICE = %1 WHERE FMATERIAL = 'Webbing'").arg(c.webbing));
        for (const bool printer : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (printer ? ", printer" : ", preview"));
            RecordingSurface paper;
            dialogs->expectMessage(
                "The report could not be completed.\r"
                "A figure computed from the stored values is too large.");
            EXPECT_FALSE(supervisor::BillOfMaterialsRep(printer ? to(paper) : toPreview(), "IT1",
                                                        10, false));
            EXPECT_TRUE(dialogs->done());
            // After the message, nothing may remain printed, previewed or shown in progress.
            support::expectNothingLeft(paper, progress);
        }
    }
}

TEST_F(BillOfMaterialsRepTest, ATableDroppedDuringThePassOrUnderThePreviewEndsWithOneMessage) {
    // Copies of the tables, so each dropped table can be restored before the next run.
    execute("CREATE TABLE KEPT_BRKDWN AS SELECT * FROM BRKDWN");
    execute("CREATE TABLE KEPT_MATIND AS SELECT * FROM MATIND");
    for (const char* table : {"BRKDWN", "MATIND"}) {
        for (const bool printer : {true, false}) {
            // Drops the table once progress reaches 2, partway through the pass.
            progress.onUpdate = [&](int value) {
                if (value == 2) execute(QString("DROP TABLE %1").arg(table));
            };
            RecordingSurface paper;
            // Only the start of the shown text is checked below, since the rest depends on the
            // failure.
            dialogs->expectMessage(QString());
            EXPECT_FALSE(
                supervisor::BillOfMaterialsRep(printer ? to(paper) : toPreview(), "J100", 1, true))
                << table;
            EXPECT_TRUE(
                dialogs->shown().back().text.startsWith("The report could not be completed."));
            EXPECT_FALSE(paper.hasDocument());
            EXPECT_EQ(FrmReport::loaded(), nullptr);
            progress.onUpdate = nullptr;
            // Restores the dropped table from its copy, so the next run starts whole.
            execute(QString("CREATE TABLE %1 AS SELECT * FROM KEPT_%1").arg(table));
        }
    }
    addPricedItem();
    ASSERT_TRUE(supervisor::BillOfMaterialsRep(toPreview(), "IT4", 1, false));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    // Drops MATIND while the preview is open; paging on must end with the same message. Afterwards
    // the window stands on page 2.
    support::expectNextPageEmptyWithoutTable(*dialogs, *window, *database, "MATIND",
                                             "The report could not be completed.");
    EXPECT_EQ(window->pages().currentPage(), 2);
}

}  // namespace
