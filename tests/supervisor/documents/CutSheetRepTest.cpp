/*
 * Checks the cut sheet report on paper and in the preview. printSheet and previewSheet pass fixed
 * customer, PO, description and special-instruction texts and a by-job flag; the tests use false
 * with the inventory id IT4. The tests look for the marked materials in the table, one write-in
 * block per marked material and the sign-off block below them. The sign-off block depends on the
 * shared colour list from supervisor::colorUnits(), which a test sets before printing. Preview
 * tests read the page table and step through pages with CmdNext, comparing each page's texts with
 * the page table.
 */
#include <gtest/gtest.h>

#include "platform/print/RecordingSurface.h"
#include "supervisor/documents/ColorUnits.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/reporting/ReportKind.h"
#include "tests/supervisor/documents/DocumentTestBase.h"

// The cut sheet: its marked materials, the write-in blocks and the sign-off
// block, and its preview pages.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::ColorUnits;
using supervisor::FrmReport;

// The first line of the sign-off block, used to locate it on a page.
const QString kSignOff = "Material Checked By _______________";

class CutSheetRepTest : public DocumentTestBase {
protected:
    // byjob true treats the text as a job number; false treats it as an inventory id such as IT4.
    bool printSheet(print::PageSurface& surface, const QString& job = "J100", bool byjob = true) {
        return supervisor::CutSheetRep(to(surface), job, "Acme", "PO-7", "Summer run", "", byjob);
    }
    FrmReport* previewSheet(const QString& job = "J100", bool byjob = true) {
        EXPECT_TRUE(
            supervisor::CutSheetRep(toPreview(), job, "Acme", "PO-7", "Summer run", "", byjob));
        return FrmReport::loaded();
    }
    // IT4's marked materials by FQTY once 30 are added: M01 to M30, Leather.
    static QStringList materialOrder() {
        QStringList names;
        // Two digits padded with zeros, so M01 to M30 read in the same order as the blocks.
        for (int i = 1; i <= 30; ++i) names << QString("M%1").arg(i, 2, 10, QChar('0'));
        return names << "Leather";
    }
    // The materials whose write-in blocks a preview page shows.
    static QStringList blocksShown() {
        QStringList names;
        const QStringList order = materialOrder();
        for (const QString& text : shownTexts())
            if (order.contains(text)) names << text;
        return names;
    }
};

TEST_F(CutSheetRepTest, OnPaperItListsTheMarkedMaterialsWithAWriteInBlockEach) {
    RecordingSurface paper;
    ASSERT_TRUE(printSheet(paper));
    const QStringList texts = paper.texts();
    // A marked material appears twice, once in the table and once as its block's name; unmarked
    // ones do not appear at all.
    EXPECT_EQ(texts.count("Webbing"), 2) << "in the table and its block";
    EXPECT_EQ(texts.count("Canvas"), 2);
    EXPECT_FALSE(texts.contains("Zipper"));
    EXPECT_FALSE(texts.contains("Thread"));
    for (const char* head :
         {"Material Description", "Units/Ply", "Roll #", "Inches/Ply", "Total Plys", "Total Units"})
        EXPECT_TRUE(texts.contains(head)) << head;
    // Each block holds one date line, so two marked materials give two of each block line count.
    EXPECT_EQ(texts.count("_______/_______/_________________   _______/_______/_______"), 2);
    EXPECT_EQ(texts.count(QString(72, '_')), 4);
    EXPECT_EQ(texts.count(QString(67, '=')), 2);
    EXPECT_EQ(texts.count(kSignOff), 1);
    // Everything fits on one sheet: no page break at all and a single footer.
    EXPECT_TRUE(paper.entries(Recorded::Kind::NewPage).empty());
    EXPECT_EQ(texts.count("Page: 1"), 1);
    EXPECT_EQ(progress.log(), QStringList({"show Creating Cut Sheet Report.", "set 1 7", "update",
                                           "update", "update", "update", "update", "hide"}));
}

TEST_F(CutSheetRepTest, TheSignOffBlockCarriesTheColoursOrA300Gap) {
    struct Case {
        const char* what;
        ColorUnits list;
        QStringList lines;
    };
    const Case cases[] = {
        {"no colour", ColorUnits::noColor(), {}},
        {"two colours",
         ColorUnits::fromEntries({"Red", "Blue"}, {"20", "5"}),
         {"Red:  20", "Blue:  5"}},
    };
    for (const Case& c : cases) {
        // The report reads this shared list, so each case must set it before printing.
        supervisor::colorUnits() = c.list;
        RecordingSurface paper;
        ASSERT_TRUE(printSheet(paper));
        // The sign-off block is measured from the "Total Order:  " line above it.
        const Recorded* total = support::findText(paper.log(), "Total Order:  ");
        const Recorded* checked = support::findText(paper.log(), kSignOff);
        const double line = total->height;
        const double below = checked->at.y() - total->at.y();
        if (c.lines.isEmpty()) {
            // No colour leaves a fixed gap of 300 units besides the total's own line.
            EXPECT_NEAR(below, line + 300, 0.5) << c.what;
        } else {
            // Each colour adds one line: two colours put the sign-off three lines below the total.
            EXPECT_NEAR(below, line * (1 + c.lines.size()), 0.5) << c.what;
            for (const QString& text : c.lines)
                EXPECT_EQ(support::findText(paper.log(), text)->at.x(), total->at.x())
                    << "at column 45";
        }
    }
}

TEST_F(CutSheetRepTest, APreviewOfAFewMaterialsHasThreePages) {
    FrmReport* window = previewSheet();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kCutSheetRep);
    EXPECT_EQ(window->reportTitle(), "Cut Sheet");
    // The five page-table entries the preview keeps for three materials.
    const std::vector<qint32> entries = {0, 1, 1, 2, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window->pages().entry(i), entries[i]) << i;
    // Page 1 carries the customer text.
    EXPECT_TRUE(shownTexts().contains("Acme"));
    support::click(*window, "CmdNext");
    QStringList page = shownTexts();
    EXPECT_TRUE(page.contains("Size (In Inches)"));
    EXPECT_EQ(page.count(QString(67, '=')), 2);
    // Page 2 holds the size section with its two rules but not yet the materials table.
    EXPECT_FALSE(page.contains("Material Description"));
    support::click(*window, "CmdNext");
    page = shownTexts();
    // Page 3 holds the table, both marked materials, the sign-off block and the third footer.
    EXPECT_TRUE(page.contains("Material Description"));
    EXPECT_TRUE(page.contains("Webbing"));
    EXPECT_TRUE(page.contains("Canvas"));
    EXPECT_TRUE(page.contains(kSignOff));
    EXPECT_EQ(page.back(), "Page:  3");
}

TEST_F(CutSheetRepTest, EveryWriteInBlockStandsWholeOnOnePageAboveTheSignOffBlock) {
    // Seven marked materials take a page of blocks and part of a second one;
    // thirty-one take several.
    for (const int added : {6, 30}) {
        SCOPED_TRACE(testing::Message() << added + 1 << " materials");
        // Leaves only Leather marked on IT4, so each pass starts from one material before adding
        // six or thirty.
        execute("DELETE FROM INVID WHERE FINVID = 'IT4' AND FMATERIAL <> 'Leather'");
        addMaterials("IT4", added);
        // The expected block order: the first added names, then Leather last.
        QStringList order = materialOrder().mid(0, added);
        order << "Leather";
        // Drawn at the preview's size; the run also leaves a window loaded, whose page table is
        // checked against this log.
        RecordingSurface layout(RecordingSurface::kPreviewSize);
        ASSERT_TRUE(printSheet(layout, "IT4", false));
        FrmReport* window = FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        const supervisor::PageTable& pages = window->pages();
        const int count = pages.pageCount();
        ASSERT_GE(count, 4) << "the blocks take two pages at least";
        // The last entry counts all blocks.
        EXPECT_EQ(pages.entry(count), added + 1);

        // The materials table takes page 2 and, with thirty-one lines, runs
        // on to page 3: its entries there are below 0.
        int firstBlocks = 3;
        while (pages.entry(firstBlocks - 1) < 0) ++firstBlocks;
        // Seven materials put the table on page 2 and the blocks from page 3; thirty-one make the
        // table spill onto page 3, so blocks start on page 4.
        EXPECT_EQ(firstBlocks, added > 20 ? 4 : 3);
        // Page p shows the blocks from entry p - 1 (from the first on the
        // first page of blocks) up to entry p, each whole above the sign-off
        // block, and the sign-off block above the footer.
        for (int page = 2; page < firstBlocks; ++page) support::click(*window, "CmdNext");
        QStringList all;
        for (int page = firstBlocks; page <= count; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            support::click(*window, "CmdNext");
            QStringList blocks;
            for (const QString& text : shownTexts())
                if (order.contains(text)) blocks << text;
            // On the first block page the count starts at 0, since the entry before it belongs to
            // the table and is below 0.
            const qint32 from = page == firstBlocks ? 0 : pages.entry(page - 1);
            EXPECT_EQ(blocks, order.mid(from, pages.entry(page) - from));
            all << blocks;
            const print::PreviewPage& shown = window->shownPage();
            const double rule = support::footerRule(shown);
            const print::PageItem* signOff = support::findText(shown, kSignOff);
            ASSERT_NE(signOff, nullptr);
            // The half unit allows for rounding of positions on the preview page.
            EXPECT_LE(signOff->from.y() + signOff->height, rule + 0.5);
            for (const print::PageItem& item : shown.items())
                if (item.kind == print::PageItem::Kind::Text && order.contains(item.text)) {
                    // Every block name stands above the sign-off block on its page.
                    EXPECT_LT(item.from.y(), signOff->from.y()) << item.text.toStdString();
                }
            EXPECT_EQ(shownTexts().back(), QString("Page:  %1").arg(page));
        }
        // Joined over all pages, the blocks give each material once and in order.
        EXPECT_EQ(all, order) << "each block once, in order";
        // The layout of the blocks after a break is in the type of the
        // blocks before it: their table's.
        double type = 0;
        // Drawings from 4 on are those after a break; every block name there must share the first
        // one's font size.
        for (const Recorded& item : layout.log()) {
            if (item.kind != Recorded::Kind::Text || item.drawing < 4 || !order.contains(item.text))
                continue;
            if (type == 0) type = item.fontSize;
            EXPECT_EQ(item.fontSize, type) << item.text.toStdString();
        }
        EXPECT_GE(type, 12) << "the body's 13 points, or a little smaller on the narrow page";
        // Deleted so the next pass reads its own fresh window from FrmReport::loaded().
        delete window;
    }
}

TEST_F(CutSheetRepTest, OnPaperManyMaterialsRunOnToASecondSheetWithOneFooter) {
    // Thirty added materials make IT4's sheet too long for one paper sheet.
    addMaterials("IT4", 30);
    RecordingSurface paper;
    ASSERT_TRUE(printSheet(paper, "IT4", false));
    const std::vector<Recorded> sheets = paper.entries(Recorded::Kind::NewPage);
    ASSERT_FALSE(sheets.empty());
    // Every page break is automatic, made by the surface and not asked for by the report.
    for (const Recorded& sheet : sheets) EXPECT_TRUE(sheet.automatic);
    QStringList footers;
    for (const QString& text : paper.texts())
        if (text.startsWith("Page: ")) footers << text;
    // Only one footer is printed, numbered as the last sheet: the number of breaks plus one.
    EXPECT_EQ(footers, QStringList{QString("Page: %1").arg(sheets.size() + 1)});
    int blockSheet = 0;  // Leather's block, the last
    for (const Recorded& item : paper.log())
        if (item.text == "Leather") blockSheet = item.page;
    EXPECT_GT(blockSheet, 1);
}

}  // namespace
