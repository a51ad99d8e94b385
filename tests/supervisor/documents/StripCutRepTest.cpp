/*
 * Tests the strip cut sheet report in two ways: printed onto a recording surface that logs each
 * text with its position, and previewed in a report window whose page table records which
 * materials each page holds. The fixture's helpers call StripCutRep with a fixed customer and
 * title, a job id and a byjob flag. Print tests compare whole printed lines, column positions and
 * the header's spacing. Preview tests step through pages with CmdNext and check that material
 * blocks are neither split nor repeated, that a taller-than-page block runs on in order, and that
 * an id holding an apostrophe still finds its lines.
 */
#include <gtest/gtest.h>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportSurface.h"
#include "tests/supervisor/documents/DocumentTestBase.h"
#include "tests/support/PdfProbe.h"

// The strip cut sheet: its header, the marked materials with their
// material-instance lines for the order, and its preview pages.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::ColorUnits;
using supervisor::FrmReport;

// Seven blanks: the text printed in the colour column when a line's colour is "None" or missing.
const QString kSeven(7, ' ');
// The write-in line printed after a material's lines; tests use it to find where a block ends.
const QString kWriteIn = "________________________________|_________";

class StripCutRepTest : public DocumentTestBase {
protected:
    // Prints straight to the given surface through the base class's to() and returns the report's
    // success flag; J120 and byjob default to the values most tests expect.
    bool printSheet(print::PageSurface& surface, const QString& job = "J120", bool byjob = true) {
        return supervisor::StripCutRep(to(surface), job, "Acme", "Summer run", byjob);
    }
    // Runs the report into the preview target, then returns whatever report window that run left
    // loaded, which may be null; callers assert on it before use.
    FrmReport* previewSheet(const QString& job = "J100", bool byjob = true) {
        EXPECT_TRUE(supervisor::StripCutRep(toPreview(), job, "Acme", "Summer run", byjob));
        return FrmReport::loaded();
    }
    // The texts of the printed line that holds `text` (first found).
    static QStringList lineOf(const std::vector<Recorded>& log, const QString& text) {
        // Takes the first record findText returns for text; every text record at exactly the same
        // y joins the list in log order, and if nothing is found the list stays empty.
        const Recorded* item = support::findText(log, text);
        QStringList line;
        for (const Recorded& other : log)
            if (item && other.kind == Recorded::Kind::Text && other.at.y() == item->at.y())
                line << other.text;
        return line;
    }
};

// J120 orders 12 items, so each breakdown quantity is multiplied by 12: Blue's 3 prints as " 36 ".
TEST_F(StripCutRepTest, ABreakdownLineShowsItsColourTheQuantityForTheOrderAndItsLength) {
    // On a landscape sheet every line keeps its print columns.
    RecordingSurface paper;
    paper.setOrientation(print::kLandscape);
    ASSERT_TRUE(printSheet(paper));  // J120: 12 ordered
    const std::vector<Recorded>& log = paper.log();
    // Webbing's line (Blue, 3, 40) stands on the material's line.
    EXPECT_EQ(lineOf(log, "Webbing"), QStringList({"Webbing", kSeven, " 12 ", "10"}));
    const Recorded* blue = support::findText(log, "Blue");
    const Recorded* color = support::findText(log, "Color");
    const Recorded* quantity = support::findText(log, "Quantity");
    EXPECT_EQ(blue->at.x(), color->at.x()) << "column 38";
    EXPECT_EQ(lineOf(log, "Blue"), QStringList({"Blue", " 36 ", "40"}));
    const Recorded* thirtySix = support::findText(log, " 36 ");
    EXPECT_EQ(thirtySix->at.x(), quantity->at.x()) << "column 58";
    // One character column's width, taken from Color's header at column 38, which starts 37 widths
    // from the left edge; if Color stands at x = 370, a column is 10 wide and the length at column
    // 74 should stand at x = 730.
    const double column = color->at.x() / 37;
    EXPECT_NEAR(support::findText(log, "40")->at.x(), 73 * column, 0.5) << "column 74";
    // The write-in line starts in the quantity column.
    EXPECT_EQ(support::findText(log, kWriteIn)->at.x(), quantity->at.x());

    // Lengths in text order: 10, 12, 40, 9; "None" and a missing colour as seven blanks.
    QStringList webbing;
    const QStringList texts = paper.texts();
    // Collects everything after Webbing's name up to its write-in line, which is the rest of
    // Webbing's block.
    for (qsizetype i = texts.indexOf("Webbing") + 1; texts[i] != kWriteIn; ++i) webbing << texts[i];
    EXPECT_EQ(webbing, QStringList({kSeven, " 12 ", "10", "Red", " 24 ", "12", "Blue", " 36 ", "40",
                                    kSeven, " 24 ", "9"}));
    // A material without further lines: its write-in line on its own line.
    EXPECT_EQ(lineOf(log, "Zipper"), QStringList({"Zipper", "White", " 12 ", "7"}));
    // Two materials give two write-in lines, and the whole sheet fits on one page without a page
    // break.
    EXPECT_EQ(texts.count(kWriteIn), 2);
    EXPECT_TRUE(paper.entries(Recorded::Kind::NewPage).empty());
    EXPECT_EQ(texts.count("Page: 1"), 1);
    EXPECT_EQ(progress.log(), QStringList({"show Creating Strip Cut Sheet Report.", "set 1 7",
                                           "update", "update", "hide"}));
}

// A quantity that is not a number is printed as stored rather than multiplied, and a NULL quantity
// prints as an empty text.
TEST_F(StripCutRepTest, AQuantityThatIsNoNumberPrintsAsStored) {
    execute(
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH) VALUES "
        "('IT1', 'Zipper', 'Grey', 'two', '8'), ('IT1', 'Zipper', 'Teal', NULL, '6')");
    RecordingSurface paper;
    ASSERT_TRUE(printSheet(paper));
    EXPECT_EQ(lineOf(paper.log(), "Grey"), QStringList({"Grey", "two", "8"}));
    // With the added rows, Teal's line comes first and stands on Zipper's line, so White moves to
    // a line of its own.
    EXPECT_EQ(lineOf(paper.log(), "Teal"), QStringList({"Zipper", "Teal", "", "6"}));
    EXPECT_EQ(lineOf(paper.log(), "White"), QStringList({"White", " 12 ", "7"}));
}

// The header's colour list comes from the shared colorUnits() value, which each case overwrites
// before printing.
TEST_F(StripCutRepTest, TheHeaderCarriesTheQuantityAndTheColoursOrA300Gap) {
    struct Case {
        const char* what;
        ColorUnits list;
        QStringList lines;
    };
    const Case cases[] = {
        {"no colour", ColorUnits::noColor(), {}},
        {"two colours",
         ColorUnits::fromEntries({"Red", "Blue"}, {"8", "4"}),
         {"Red:  8", "Blue:  4"}},
    };
    for (const Case& c : cases) {
        supervisor::colorUnits() = c.list;
        RecordingSurface paper;
        ASSERT_TRUE(printSheet(paper));
        const QStringList texts = paper.texts();
        const qsizetype quantity = texts.indexOf("Quantity:  ");
        // J120's 12 follows the quantity label, and any colour lines come right after it.
        EXPECT_EQ(texts[quantity + 1], " 12 ") << c.what;
        EXPECT_EQ(texts.mid(quantity + 2, c.lines.size()), c.lines) << c.what;
        const Recorded* line5 = support::findText(paper.log(), "Quantity:  ");
        const Recorded* line6 = support::findText(paper.log(), "Required Completion Date:  ");
        // The gap from the quantity line to the completion date line: with no colours it is one
        // line height plus 300; with two colours it is three line heights (the quantity line and
        // both colour lines), so at a height of 100 the gaps are 400 and 300.
        const double below = line6->at.y() - line5->at.y();
        EXPECT_NEAR(below, c.lines.isEmpty() ? line5->height + 300 : line5->height * 3, 0.5)
            << c.what;
        EXPECT_TRUE(texts.contains("Date Cut Completed: _______/_______/_______  "));
    }
}

// Previews J100 with two materials: the first page holds only the header, and the second holds
// both blocks.
TEST_F(StripCutRepTest, APreviewOfTwoMaterialsHasTheHeaderAndTheirBlocks) {
    FrmReport* window = previewSheet();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kStripCutRep);
    // The entry for page 2 is 2, meaning both materials end on page 2; entries past the last page
    // read 0.
    const std::vector<qint32> entries = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(window->pages().entry(i), entries[i]) << i;
    QStringList page = shownTexts();
    EXPECT_TRUE(page.contains("Quantity:  "));
    EXPECT_FALSE(page.contains("Material Description"));
    support::click(*window, "CmdNext");
    page = shownTexts();
    EXPECT_TRUE(page.contains("Material Description"));
    EXPECT_TRUE(page.contains("Webbing"));
    EXPECT_TRUE(page.contains("Zipper"));
    // J100 orders 25 items, so Blue's 3 prints as 75.
    EXPECT_TRUE(page.contains(" 75 ")) << "Blue: 3 x 25";
    EXPECT_EQ(page.back(), "Page:  2");
}

// Builds 40 materials in IT4 and checks, page by page, that each block lies fully above the footer
// rule and within the page width, with no block split across pages.
TEST_F(StripCutRepTest, EveryBlockStandsWholeOnExactlyOnePage) {
    // Blocks of one instance line each, and blocks of thirteen.
    for (const int lines : {1, 13}) {
        SCOPED_TRACE(testing::Message() << lines << " lines a block");
        // Clearing IT4 in both tables lets each pass of the loop start from the same data.
        execute("DELETE FROM INVID WHERE FINVID = 'IT4'");
        execute("DELETE FROM BRKDWN WHERE FINVID = 'IT4'");
        addMaterials("IT4", 40);
        execute(
            "WITH RECURSIVE n(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
            "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
            "SELECT 'IT4', FMATERIAL, 'Teal', '2', 10 + n.k, '1' FROM INVID, n WHERE FINVID = "
            "'IT4'",
            {db::Value::fromLong(lines)});
        FrmReport* window = previewSheet("IT4", false);
        ASSERT_NE(window, nullptr);
        const supervisor::PageTable& pages = window->pages();
        const int count = pages.pageCount();
        ASSERT_GE(count, 3);
        // The last page's entry counts all 40 materials.
        EXPECT_EQ(pages.entry(count), 40);
        QStringList all;
        for (int page = 2; page <= count; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            support::click(*window, "CmdNext");
            const print::PreviewPage& shown = window->shownPage();
            const double rule = support::footerRule(shown);
            QStringList names;
            for (const print::PageItem& item : shown.items()) {
                if (item.kind != print::PageItem::Kind::Text) continue;
                // Material names are the three-character texts starting with M, such as M01 to
                // M40.
                if (item.text.startsWith("M") && item.text.size() == 3) names << item.text;
                // Every text of the blocks above the footer and within the width.
                if (item.from.y() < rule) {
                    EXPECT_LE(item.from.y() + item.height, rule + 0.5) << item.text.toStdString();
                    EXPECT_LE(support::rightEdge(item), shown.size().width() + 0.5)
                        << item.text.toStdString();
                }
            }
            // Page 2 is the first page of blocks and counts from 0; later pages start after the
            // previous page's entry. If entry(2) is 17, page 2 shows M01 to M17 and page 3 must
            // begin at M18.
            const qint32 from = page == 2 ? 0 : pages.entry(page - 1);
            ASSERT_EQ(names.size(), pages.entry(page) - from);
            EXPECT_EQ(names.front(), QString("M%1").arg(from + 1, 2, 10, QChar('0')));
            // The page's last block ends with its write-in line.
            EXPECT_EQ(support::pageTexts(shown).mid(support::pageTexts(shown).size() - 3, 1),
                      QStringList{kWriteIn});
            all << names;
        }
        QStringList expected;
        for (int i = 1; i <= 40; ++i) expected << QString("M%1").arg(i, 2, 10, QChar('0'));
        EXPECT_EQ(all, expected) << "each block once, in order";
        // Deleting the window lets the next pass load a fresh one.
        delete window;
    }
}

// Gives M02 sixty lines with lengths 101 to 160 and checks that they run on across pages, each
// shown once and in order.
TEST_F(StripCutRepTest, ABlockTallerThanAPageRunsOnFromTheLineThatDoesNotFit) {
    // Three materials; the second has sixty instance lines.
    execute("DELETE FROM INVID WHERE FINVID = 'IT4'");
    execute("DELETE FROM BRKDWN WHERE FINVID = 'IT4'");
    addMaterials("IT4", 3);
    execute(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 60) "
        "INSERT INTO BRKDWN (FINVID, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER) "
        "SELECT 'IT4', 'M02', 'Teal', '2', 100 + n.k, '1' FROM n");
    FrmReport* window = previewSheet("IT4", false);
    ASSERT_NE(window, nullptr);
    const int count = window->pages().pageCount();
    ASSERT_GE(count, 4) << "the header, and the long block over three pages at least";
    EXPECT_EQ(window->pages().entry(count), 3);
    QStringList shown;
    // The first CmdNext moves past the header page, so the loop only clicks again from page 3
    // onward.
    support::click(*window, "CmdNext");
    for (int page = 2; page <= count; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        if (page > 2) support::click(*window, "CmdNext");
        const print::PreviewPage& drawn = window->shownPage();
        const double rule = support::footerRule(drawn);
        for (const print::PageItem& item : drawn.items()) {
            if (item.kind != print::PageItem::Kind::Text || item.from.y() >= rule) continue;
            EXPECT_LE(item.from.y() + item.height, rule + 0.5) << item.text.toStdString();
            // Numbers above 100 pick out the sixty inserted lengths.
            const bool length = item.text.trimmed().toInt() > 100;
            if (length || item.text.startsWith("M0") || item.text == kWriteIn)
                shown << item.text.trimmed();
        }
    }
    // Every line once and in order, the name before the first, the blanks
    // after the last.
    QStringList expected{"M01", kWriteIn, "M02"};
    for (int k = 1; k <= 60; ++k) expected << QString::number(100 + k);
    expected << kWriteIn << "M03" << kWriteIn;
    EXPECT_EQ(shown, expected);
    delete window;
}

// The id holds an apostrophe and a non-ASCII letter; the header, the material lines on page 2 and
// the printed PDF must all find the data stored under it.
TEST_F(StripCutRepTest, AnIdWithAnApostropheFindsTheLinesOfEveryMaterialOnEveryPage) {
    FrmReport* window = previewSheet(QString::fromUtf8("ÏT'3"), false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shownTexts().contains("J\u00d6'1"));
    support::click(*window, "CmdNext");
    QStringList page = shownTexts();
    for (const char* text : {"Felt", "Green", " 24 ", "Cord", "Tan", " 12 "})
        EXPECT_TRUE(page.contains(text)) << text;
    const QString printed = dir.file("strip.pdf");
    // The print dialog is scripted to accept and write to strip.pdf.
    dialogs->expectPrint(true, printed);
    support::click(*window, "CmdPrint");
    // Lets queued events finish before the PDF is read back.
    settle();
    const QString text = support::pdf::drawnText(printed);
    for (const char* line : {"Green", "Tan", "Felt", "Cord"})
        EXPECT_TRUE(text.contains(line)) << line;
}

}  // namespace
