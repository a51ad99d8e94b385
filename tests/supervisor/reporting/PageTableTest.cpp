/*
 * Checks how PageTable counts its pages and guards its bounds. tableOf writes a list of entries
 * from entry 0, and each case pins the page count that list yields. Row positions count until a 0
 * or the last entry; a place or a closing part running on lets the following entries carry on,
 * even when 0; the count stops at 150. The second test has entries and pages 0 to 150 accepted,
 * anything outside refused without changing the table, and clear restoring a fresh table on page
 * 0.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "supervisor/reporting/PageEntry.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/PreviewPager.h"

namespace {

using supervisor::PageTable;

PageTable tableOf(const std::vector<qint32>& entries) {
    PageTable table;
    for (std::size_t i = 0; i < entries.size(); ++i)
        table.setEntry(static_cast<int>(i), entries[i]);
    return table;
}

struct CountCase {
    const char* name;
    std::vector<qint32> entries;  // from entry 0
    int pages;
};

TEST(PageTableTest, CountsThePagesThePageButtonsShow) {
    // Every entry up to kLastEntry holds 7 with entry 0 as 0, yet the count stops at 150.
    std::vector<qint32> full(PageTable::kLastEntry + 1, 7);
    full[0] = 0;
    std::vector<qint32> places(PageTable::kLastEntry + 1, supervisor::placeEntry({0, 3, 1}));
    places[0] = 0;
    // A place where the next page starts: the entry after it may be 0.
    const qint32 audit = supervisor::placeEntry({0, 12, 0});
    // CountedDown index 2 stores -3, the same value the row-position case uses raw.
    const qint32 threeComments = supervisor::pageEntry(supervisor::PageSection::CountedDown, 2);
    ASSERT_EQ(threeComments, -3);
    const qint32 closingRunsOn = supervisor::pageEntry(supervisor::PageSection::ClosingRunsOn, 4);
    // An entry 1 of 0 ends the count at once, whatever follows it.
    const CountCase cases[] = {
        {"no report", {}, 1},
        {"one page", {0, 40}, 1},
        {"three pages", {0, 20, 41, 60}, 3},
        {"entries past 32767", {0, 33000, 70000}, 2},
        {"an entry 1 of 0 counts one page", {0, 0, 41, 60}, 1},
        {"a row position before a 0 ends the count", {0, 12, 0, -3, 0}, 1},
        {"a 0 after a place is a page", {0, audit, 0, 0}, 2},
        {"on through a count down", {0, audit, threeComments, 0}, 2},
        {"a closing part running on goes on to its last page",
         {0, closingRunsOn, closingRunsOn, 5, 0},
         3},
        {"a one-page sheet without comments", {0, 0, 0}, 1},
        {"150 pages at most", full, 150},
        {"150 pages of places at most", places, 150},
    };
    for (const CountCase& c : cases) EXPECT_EQ(tableOf(c.entries).pageCount(), c.pages) << c.name;
}

TEST(PageTableTest, EveryReadAndWriteIsChecked) {
    PageTable table;
    EXPECT_THROW(table.setEntry(151, 1), std::out_of_range);
    EXPECT_THROW(table.setEntry(-1, 1), std::out_of_range);
    EXPECT_THROW(table.entry(151), std::out_of_range);
    EXPECT_THROW(table.setCurrentPage(151), std::out_of_range);
    EXPECT_THROW(table.setCurrentPage(-1), std::out_of_range);
    // Each refused call above leaves the table equal to a fresh one.
    EXPECT_EQ(table, PageTable()) << "a refused write changes nothing";

    table.setEntry(150, 70000);
    // Entries hold values beyond 16 bits, like 70000 and -40000.
    table.setEntry(1, -40000);
    table.setCurrentPage(150);
    EXPECT_EQ(table.entry(150), 70000);
    EXPECT_EQ(table.entry(1), -40000);
    table.clear();
    EXPECT_EQ(table, PageTable());
    EXPECT_EQ(table.currentPage(), 0);
}

}  // namespace
