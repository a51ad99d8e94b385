/*
 * Checks the summary PrioritySortedRep prints, one line per split with items remaining. The lines
 * are ordered by job number when the sort argument is exactly "Job" and by inventory number
 * otherwise. The first test prints a small set in each order and checks titles, column heads, cell
 * positions, fonts, the page scale and the progress log. The second builds a hundred splits and
 * compares the preview window's pages with a preview-size layout and a paper run. It checks where
 * the layout breaks, which split ends each preview page and that every split is seen once.
 */
#include <gtest/gtest.h>

#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reports/PrioritySortedRep.h"
#include "tests/supervisor/reports/PriorityTestBase.h"

// The priority summary sorted by job number or inventory id: its two orders
// with their columns and titles, and its pages.
namespace {

using print::Recorded;
using print::RecordingSurface;
using supervisor::FrmReport;

class PrioritySortedRepTest : public PriorityTestBase {};

struct OrderCase {
    // The sort argument passed to PrioritySortedRep, with the title, column heads, start of the
    // second cell and lines it must give.
    const char* sort;
    const char* title;
    const char* heads;
    double second;  // where the second cell starts
    QStringList lines;
};

TEST_F(PrioritySortedRepTest, EachOrderHasItsColumnsAndTitle) {
    // J2 is added first, so the order of the lines must come from the summary.
    addSplit({.number = "J2",
              .invno = "I1",
              .description = "Desk",
              .pri = "2",
              .group = "20",
              .rem = "1",
              .minper = "30",
              .money = "10",
              .qty = "5"});
    addSplit({.number = "J1",
              .invno = "I3",
              .description = "Chair",
              .pri = "1",
              .group = "10",
              .rem = "2",
              .minper = "60",
              .money = "10",
              .qty = "10"});
    // No inventory number: in inventory order J3 comes first, with an empty first cell.
    addSplit({.number = "J3",
              .invno = nullptr,
              .description = "Lamp",
              .pri = "3",
              .group = "30",
              .rem = "3",
              .minper = "20",
              .money = "5",
              .qty = "3"});
    // A second split of J1, closed, with items remaining.
    addSplit({.number = "J1",
              .dup = "b",
              .invno = "I3",
              .description = "Chair",
              .pri = "1",
              .group = "10",
              .rem = "4",
              .minper = "60",
              .money = "10",
              .qty = "10",
              .finished = true});
    // Rows without items remaining are listed in neither order and add no progress step.
    for (const char* rem : {"0", "-2", "NULL"}) addSplit({.number = "J0", .rem = rem});

    // The finished second split of J1 is listed because it still has 4 items: 4 × 60 / 60 = 4.0
    // hours and 4 × $10 = $40.00. J2 gives 1 × 30 / 60 = 0.5 and $10.00, and J3 gives 3 × 20 / 60
    // = 1.0 and 3 × $5 = $15.00.
    const QStringList byJob = {"J1 | I3 | 1 | 10 | Chair | 10 | 2.0 | $20.00",
                               "J1 | I3 | 1 | 10 | Chair | 10 | 4.0 | $40.00",
                               "J2 | I1 | 2 | 20 | Desk | 5 | 0.5 | $10.00",
                               "J3 |  | 3 | 30 | Lamp | 3 | 1.0 | $15.00"};
    const QStringList byInventory = {" | J3 | 3 | 30 | Lamp | 3 | 1.0 | $15.00",
                                     "I1 | J2 | 2 | 20 | Desk | 5 | 0.5 | $10.00",
                                     "I3 | J1 | 1 | 10 | Chair | 10 | 2.0 | $20.00",
                                     "I3 | J1 | 1 | 10 | Chair | 10 | 4.0 | $40.00"};
    const char* jobHeads = "Job / Inventory # / Priority / Group / Description / Total Qty";
    const char* inventoryHeads = "Inventory # / Job / Priority / Group / Description / Total Qty";
    const OrderCase cases[] = {
        {"Job", "Priority Summary sorted by Job Number", jobHeads, 0.10, byJob},
        {"Inventory", "Priority Summary sorted by Inventory Number", inventoryHeads, 0.13,
         byInventory},
        // Only "Job" exactly orders by job number.
        {"job", "Priority Summary sorted by Inventory Number", inventoryHeads, 0.13, byInventory},
        {"", "Priority Summary sorted by Inventory Number", inventoryHeads, 0.13, byInventory},
    };
    for (const OrderCase& c : cases) {
        RecordingSurface printer;
        progress.clearLog();
        ASSERT_TRUE(supervisor::PrioritySortedRep(to(printer), c.sort)) << c.sort;
        const QStringList texts = printer.texts();
        EXPECT_EQ(listed(texts.mid(0, 5)), listed({support::kTestCompany, c.title, c.heads,
                                                   "Hrs Remaining /", "Expected $"}))
            << c.sort;
        const std::vector<Line> lines = linesOf(printer, 0);
        EXPECT_EQ(listed(textsOf(lines)), listed(c.lines)) << c.sort;

        // A blank line before each split: the first in the heads' 12
        // points, the others in the lines' 10.
        QStringList kinds;
        for (const Line& line : lines) kinds << (line.kind == Line::Kind::Blank ? "_" : "L");
        EXPECT_EQ(kinds.join(' '), "_ _ L _ L _ L _ L") << c.sort;
        const double w = printer.scaleWidth();
        for (const Line& line : lines) {
            if (line.kind != Line::Kind::Text) continue;
            EXPECT_NEAR(line.x, 0.02 * w, 0.5);
            EXPECT_EQ(line.fontSize, 10);
            EXPECT_TRUE(line.bold);
        }
        // The second cell of the second expected line: I3 in job order and J2 in inventory order,
        // starting at 0.10 or 0.13 of the width.
        const QString second = c.lines[1].section(" | ", 1, 1);
        const Recorded* cell = support::findText(printer.log(), second);
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(cell->at.x(), c.second * w, 0.5) << c.sort;
        // Cells of the J2 line, which stand at the same places in both orders; numbers are drawn
        // with a space on each side.
        for (const auto& [text, x] :
             {std::pair{" 2 ", 0.21}, {" 20 ", 0.26}, {"Desk", 0.30}, {" 5 ", 0.66}}) {
            const Recorded* found = support::findText(printer.log(), text);
            ASSERT_NE(found, nullptr) << text;
            EXPECT_NEAR(found->at.x(), x * w, 0.5) << text;
        }
        EXPECT_NEAR(support::rightEdge(*support::findText(printer.log(), "0.5")), 0.85 * w, 0.5);
        EXPECT_NEAR(support::rightEdge(*support::findText(printer.log(), "$10.00")), w, 0.5);
        // "Hrs Remaining /" starts where "Items Remaining" would end at 0.88.
        printer.setFontSize(12);
        printer.setFontBold(true);
        EXPECT_NEAR(support::findText(printer.log(), "Hrs Remaining /")->at.x(),
                    0.88 * w - printer.textWidth("Items Remaining"), 0.5);
        EXPECT_NEAR(support::rightEdge(*support::findText(printer.log(), "Expected $")), w, 0.5);

        // Paper takes 62 off the scale height, as the priority summary does.
        EXPECT_EQ(printer.entries(Recorded::Kind::ScaleHeight).back().value, 62);
        EXPECT_EQ(printer.orientation(), print::kPortrait);
        // "set 0 4" followed by four updates, one for each listed line; the three rows without
        // items remaining add none.
        EXPECT_EQ(progress.log(), QStringList({"show Generating Priority Report:", "set 0 4",
                                               "update", "update", "update", "update", "hide"}));
    }
}

TEST_F(PrioritySortedRepTest, TheBreakSplitEndsItsPreviewPage) {
    addSplits(100, "J");
    RecordingSurface layout(RecordingSurface::kPreviewSize);
    ASSERT_TRUE(supervisor::PrioritySortedRep(to(layout), "Job"));
    FrmReport* window = FrmReport::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportKind(), supervisor::kPrioritySortedRep);
    EXPECT_EQ(window->reportInputs()[1].toString(), "Job");
    // The preview-size layout takes 50 off the scale height, as the window's surface does.
    EXPECT_EQ(layout.entries(Recorded::Kind::ScaleHeight).back().value, 50);
    EXPECT_EQ(window->surface().scaleHeightReduction(), 50);
    const int pages = window->pages().pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(window->pages().entry(pages), 100) << "the last entry: the row count";

    // The first cell of every text line, which in job order is the job; blank lines are skipped.
    const auto jobsOf = [](const std::vector<Line>& lines) {
        QStringList jobs;
        for (const Line& line : lines)
            if (line.kind == Line::Kind::Text) jobs << line.texts.first();
        return jobs;
    };
    // Turns a position counted from 0 into the job name addSplits gave it: 0 gives J0001 and 99
    // gives J0100.
    const auto job = [](int position) {
        return QString("J%1").arg(position + 1, 4, 10, QChar('0'));
    };
    // The layout broke before split b, past 0.8 of the page: entry b + 1.
    const QStringList firstLaidOut = jobsOf(linesOf(layout, 1));
    // b counts the splits laid out on page 1, so position b is the first split the layout moved to
    // page 2.
    const int b = static_cast<int>(firstLaidOut.size());
    EXPECT_EQ(jobsOf(linesOf(layout, 2)).value(0), job(b));
    EXPECT_EQ(window->pages().entry(1), b + 1);
    // The last split laid out on page 1 sits at position b − 1; its bottom is measured against the
    // page at the lines' 10-point bold size.
    const Recorded* last = support::findText(layout.log(), job(b - 1), 1);
    ASSERT_NE(last, nullptr);
    const double bottom = last->at.y() + last->height;
    layout.setFontSize(10);
    layout.setFontBold(true);
    // Past 0.8 of the height that is left once one line of "P" at that size is taken off.
    EXPECT_GT(bottom, 0.8 * (layout.scaleHeight() - layout.textHeight("P")));

    // Preview page 1 ends with the split the break came at; page 2 begins
    // after it.
    QStringList expected;
    // Positions 0 to b, which is b + 1 splits, one more than layout page 1 holds: the preview
    // keeps the break split on its first page.
    for (int position = 0; position <= b; ++position) expected << job(position);
    EXPECT_EQ(listed(jobsOf(linesOf(window->shownPage()))), listed(expected));
    support::click(*window, "CmdNext");
    EXPECT_EQ(jobsOf(linesOf(window->shownPage())).value(0), job(b + 1));
    QStringList seen;
    // Back to page 1, then forward through every page.
    support::click(*window, "CmdFst");
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) support::click(*window, "CmdNext");
        seen << jobsOf(linesOf(window->shownPage()));
        // The last text of each page is its number, written with two spaces after "Page:".
        EXPECT_TRUE(support::pageTexts(window->shownPage()).back() ==
                    QString("Page:  %1").arg(page));
    }
    EXPECT_EQ(seen.size(), 100);
    EXPECT_EQ(seen.value(99), job(99)) << "the last page ends with the last split";

    // Paper breaks at 0.8 as well, each sheet a page of its own.
    RecordingSurface printer;
    ASSERT_TRUE(supervisor::PrioritySortedRep(to(printer), "Job"));
    const int sheets = printer.entries(Recorded::Kind::EndDoc).front().page;
    EXPECT_GE(sheets, 2);
    for (const Recorded& page : printer.entries(Recorded::Kind::NewPage))
        EXPECT_FALSE(page.automatic);
    QStringList printed;
    for (int sheet = 1; sheet <= sheets; ++sheet) printed << jobsOf(linesOf(printer, 0, sheet));
    // Paper must print the same splits, in the same order, as the preview pages showed.
    EXPECT_EQ(listed(printed), listed(seen));
}

}  // namespace
