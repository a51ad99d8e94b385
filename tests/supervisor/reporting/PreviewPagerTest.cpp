// The preview pager alone: items of given heights against a page's room,
// with and without a part the pages close with, items and closing parts
// taller than a page, and parts of their own; the entries the layout writes,
// what each page ends with, and each page drawn back from the entries as the
// layout put it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/PageEntry.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/PreviewRoom.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"
#include "tests/supervisor/reporting/ReportTestBase.h"

namespace {

using print::PageSurface;
using print::RecordingSurface;
using supervisor::PagePlace;
using supervisor::PagerLines;
using supervisor::PagerPart;
using supervisor::PreviewPager;

class PreviewPagerTest : public ReportTestBase {};

// Shared by head and roomOfAPage, so the measured line height matches the lines drawn.
constexpr double kFontSize = 12;

// Every page starts with "Head"; item i's line l prints "I<i>.<l>", the
// closing part's line k "C<k>", a part's heads "Heads <part>".
void head(PageSurface& s, const PagePlace&) {
    // Resets font and position to the top-left on each page, so every page's lines start where the
    // room was measured from.
    s.setFontSize(kFontSize);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.print({"Head"});
}

// Names item and line, so a page's last text shows exactly where the layout broke it.
QString itemLine(qsizetype item, qsizetype line) { return QString("I%1.%2").arg(item).arg(line); }
QString closingLine(qsizetype line) { return QString("C%1").arg(line); }

// A closing of 0 means the pages close with no part; rowPositions false makes the part end on
// kWholePage and break with places instead of row positions.
struct Part {
    std::vector<qsizetype> items;  // the lines of each
    qsizetype closing = 0;         // the lines the pages close with; none
    bool heads = false;
    bool rowPositions = true;
};

// The item callback gives each item's line count and a drawer printing its lines; closing and
// heads are set only when asked, and index is the number the heads print.
PagerPart pagerPart(const Part& given, int index) {
    PagerPart part;
    part.items = static_cast<qsizetype>(given.items.size());
    // Captures its own copy of the line counts, so the callback does not depend on given outliving
    // it.
    part.item = [items = given.items](const PagePlace&, qsizetype item) {
        return PagerLines{
            items[static_cast<std::size_t>(item)],
            [item](PageSurface& s, qsizetype line) { s.print({itemLine(item, line)}); }};
    };
    if (given.closing > 0)
        part.closing = [lines = given.closing](const PagePlace&, const PagePlace&) {
            return PagerLines{lines,
                              [](PageSurface& s, qsizetype line) { s.print({closingLine(line)}); }};
        };
    if (given.heads)
        part.heads = [index](PageSurface& s, const PagePlace&) {
            s.print({QString("Heads %1").arg(index)});
        };
    part.rowPositions = given.rowPositions;
    // With row positions the part ends before its last item plus one, e.g. 3 items give entry 3.
    part.endEntry =
        given.rowPositions ? supervisor::pageEndsBefore(part.items) : supervisor::kWholePage;
    return part;
}

PreviewPager pagerOf(const std::vector<Part>& parts) {
    std::vector<PagerPart> pagerParts;
    for (std::size_t p = 0; p < parts.size(); ++p)
        pagerParts.push_back(pagerPart(parts[p], static_cast<int>(p)));
    return PreviewPager(head, std::move(pagerParts));
}

// The lines a page holds under "Head": how many lines of the font fit above
// the footer's rule.
qsizetype roomOfAPage() {
    RecordingSurface page(RecordingSurface::kPreviewSize);
    page.setFontSize(kFontSize);
    const double line = page.textHeight("P");
    const supervisor::PreviewRoom room(page);
    // Whole lines fitting above the footer's top, less one for "Head"; e.g. footerTop 300 and a
    // 14-high line give floor(21.43) = 21, so 20 lines. The 0.01 keeps an exact fit from rounding
    // one line off.
    return static_cast<qsizetype>(std::floor((room.footerTop() + 0.01) / line)) - 1;
}

struct PagerCase {
    const char* name;
    std::vector<Part> parts;
    std::vector<qint32> entries;     // from entry 1 to the last
    std::vector<QString> lastLines;  // each page's, above its footer
};

TEST_F(PreviewPagerTest, ItemsOfGivenHeightsFillThePagesAsTheyFit) {
    const qsizetype r = roomOfAPage();
    // The cases subtract up to 4 from r, so a page must hold enough lines for every count to stay
    // positive.
    ASSERT_GE(r, 10) << "a page of the preview holds a few lines";
    using supervisor::pageEndsBefore;
    using supervisor::pageEntry;
    using supervisor::placeEntry;
    // The entry naming the closing line the next page continues from.
    const auto closingRunsOn = [](qsizetype line) {
        return pageEntry(supervisor::PageSection::ClosingRunsOn, line);
    };
    // 2r+1 one-line items fill two pages and put one item on a third.
    const std::vector<qsizetype> ones(static_cast<std::size_t>(2 * r + 1), 1);
    const std::vector<qsizetype> twoPagesOfOnes(static_cast<std::size_t>(2 * r), 1);
    const PagerCase cases[] = {
        {"items that fit one page", {{{1, 2, 1}}}, {3}, {itemLine(2, 0)}},
        {"a page that the items fill exactly",
         {{std::vector<qsizetype>(static_cast<std::size_t>(r), 1)}},
         {pageEndsBefore(r)},
         {itemLine(r - 1, 0)}},
        {"one-line items over three pages",
         {{ones}},
         {pageEndsBefore(r), pageEndsBefore(2 * r), pageEndsBefore(2 * r + 1)},
         {itemLine(r - 1, 0), itemLine(2 * r - 1, 0), itemLine(2 * r, 0)}},
        {"each page closes with its two lines",
         {{twoPagesOfOnes, 2}},
         {pageEndsBefore(r - 2), pageEndsBefore(2 * r - 4), pageEndsBefore(2 * r)},
         {closingLine(1), closingLine(1), closingLine(1)}},
        {"an item that does not fit stands whole on the next page",
         {{{r - 2, 3, 1}}},
         {pageEndsBefore(1), pageEndsBefore(3)},
         {itemLine(0, r - 3), itemLine(2, 0)}},
        {"with its closing part too",
         {{{r - 4, 3, 1}, 2}},
         {pageEndsBefore(1), pageEndsBefore(3)},
         {closingLine(1), closingLine(1)}},
        {"an item taller than a page runs on from the line that does not fit",
         {{{2, 2 * r, 1}}},
         {placeEntry({0, 1, r - 2}), placeEntry({0, 1, 2 * r - 2}), pageEndsBefore(3)},
         {itemLine(1, r - 3), itemLine(1, 2 * r - 3), itemLine(2, 0)}},
        {"and each of its pages closes with its closing part",
         {{{2 * r}, 2}},
         {placeEntry({0, 0, r - 2}), placeEntry({0, 0, 2 * r - 4}), pageEndsBefore(1)},
         {closingLine(1), closingLine(1), closingLine(1)}},
        {"a closing part taller than a page runs on after the items that fill the page",
         {{{1, 1, 1}, 2 * r}},
         {closingRunsOn(r - 3), closingRunsOn(2 * r - 3), pageEndsBefore(3)},
         {closingLine(r - 4), closingLine(2 * r - 4), closingLine(2 * r - 1)}},
        {"and starts under the items that fill their page, however many",
         {{std::vector<qsizetype>(static_cast<std::size_t>(r + 1), 1), r}},
         {closingRunsOn(1), pageEndsBefore(r - 1), closingRunsOn(r - 2), pageEndsBefore(r + 1)},
         {closingLine(0), closingLine(r - 1), closingLine(r - 3), closingLine(r - 1)}},
        {"every part starts a page, heads on each of its pages",
         {{{3}, 0, false, false},
          {std::vector<qsizetype>(static_cast<std::size_t>(r), 1), 0, true}},
         {supervisor::kWholePage, pageEndsBefore(r - 1), pageEndsBefore(r)},
         {itemLine(0, 2), itemLine(r - 2, 0), itemLine(r - 1, 0)}},
        {"a header taller than a page runs on",
         {{{r + 2}, 0, false, false}, {{1}, 0, true}},
         {placeEntry({0, 0, r}), supervisor::kWholePage, pageEndsBefore(1)},
         {itemLine(0, r - 1), itemLine(0, r + 1), itemLine(0, 0)}},
        {"a table that breaks before its rows stores their places",
         {{{1}, 0, false, false},
          {std::vector<qsizetype>(static_cast<std::size_t>(r + 1), 1), 0, true, false}},
         {supervisor::kWholePage, placeEntry({1, r - 1, 0}), supervisor::kWholePage},
         {itemLine(0, 0), itemLine(r - 2, 0), itemLine(r, 0)}},
    };
    // Each case lays the parts out in one report pass, compares the stored entries, then checks
    // every page's texts as laid out and as drawn back from the entries.
    for (const PagerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewPager pager = pagerOf(c.parts);
        RecordingSurface layout(RecordingSurface::kPreviewSize);
        ASSERT_TRUE(supervisor::ReportPass::run(to(layout), [&pager](supervisor::ReportPass& pass) {
            pass.finish(pager.layOut(pass), [](supervisor::FrmReport&) {});
        }));
        // The pass leaves a loaded FrmReport; the test copies its page table and deletes the
        // window itself.
        supervisor::FrmReport* window = supervisor::FrmReport::loaded();
        ASSERT_NE(window, nullptr);
        const supervisor::PageTable table = window->pages();
        delete window;
        const int pages = table.pageCount();
        std::vector<qint32> entries;
        // Entries are read from 1 to the page count; entry 0 is not compared.
        for (int page = 1; page <= pages; ++page) entries.push_back(table.entry(page));
        EXPECT_EQ(entries, c.entries);
        ASSERT_EQ(pages, static_cast<int>(c.lastLines.size()));
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            // The layout's page, its footer's date and number last.
            QStringList laidOut = textsOf(layout.log(), page);
            // A page needs at least "Head" and the footer's date and number.
            ASSERT_GE(laidOut.size(), 3);
            EXPECT_EQ(laidOut.back(), QString("Page:  %1").arg(page));
            // Drops the footer's date and number, leaving "Head" and the body lines.
            laidOut = laidOut.mid(0, laidOut.size() - 2);
            EXPECT_EQ(laidOut.front(), "Head");
            EXPECT_EQ(laidOut.back(), c.lastLines[static_cast<std::size_t>(page - 1)]);
            // Each line above the footer.
            const double rule = supervisor::footerRuleY(layout, true);
            for (const print::Recorded& text : layout.entries(print::Recorded::Kind::Text))
                if (text.drawing == page && laidOut.contains(text.text)) {
                    EXPECT_LE(text.at.y() + text.height, rule + 0.01) << text.text.toStdString();
                }
            // The page drawn back from its entries shows the same.
            supervisor::PageTable shown = table;
            shown.setCurrentPage(page);
            RecordingSurface drawn(RecordingSurface::kPreviewSize);
            supervisor::ReportSurface surface(drawn, &shown);
            pager.drawPage(surface);
            // drawPage, led only by the entries, must print exactly the laid-out body lines, with
            // no footer.
            EXPECT_EQ(drawn.texts(), laidOut);
        }
    }
}

}  // namespace
