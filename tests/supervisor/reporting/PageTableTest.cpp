#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/ReportKind.h"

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
    int kind;
    std::vector<qint32> entries;  // from entry 0
    int pages;
};

TEST(PageTableTest, CountsThePagesThePageButtonsShow) {
    std::vector<qint32> full(PageTable::kLastEntry + 1, 7);
    full[0] = 0;
    const CountCase cases[] = {
        {"no report", supervisor::kNoReport, {}, 1},
        {"one page", supervisor::kWeeklyHoursRep, {0, 40}, 1},
        {"three pages", supervisor::kWeeklyHoursRep, {0, 20, 41, 60}, 3},
        {"entries past 32767", supervisor::kWeeklyHoursRep, {0, 33000, 70000}, 2},
        {"an entry 1 of 0 counts one page", supervisor::kWeeklyHoursRep, {0, 0, 41, 60}, 1},
        {"kind 16 passes a 0 after a positive entry", supervisor::kJobSpecRep, {0, 12, 0, 0}, 2},
        {"kind 16 goes on through negative entries", supervisor::kJobSpecRep, {0, 12, 0, -3, 0}, 3},
        {"another kind stops at the 0", supervisor::kJobInfoRep, {0, 12, 0, -3, 0}, 1},
        {"kind 16 with an entry 1 of 0", supervisor::kJobSpecRep, {0, 0, 0}, 1},
        {"150 pages at most", supervisor::kWeeklyHoursRep, full, 150},
        {"kind 16, 150 pages at most", supervisor::kJobSpecRep, full, 150},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(tableOf(c.entries).pageCount(c.kind), c.pages) << c.name;
}

TEST(PageTableTest, EveryReadAndWriteIsChecked) {
    PageTable table;
    EXPECT_THROW(table.setEntry(151, 1), std::out_of_range);
    EXPECT_THROW(table.setEntry(-1, 1), std::out_of_range);
    EXPECT_THROW(table.entry(151), std::out_of_range);
    EXPECT_THROW(table.setCurrentPage(151), std::out_of_range);
    EXPECT_THROW(table.setCurrentPage(-1), std::out_of_range);
    EXPECT_EQ(table, PageTable()) << "a refused write changes nothing";

    table.setEntry(150, 70000);
    table.setEntry(1, -40000);
    table.setCurrentPage(150);
    EXPECT_EQ(table.entry(150), 70000);
    EXPECT_EQ(table.entry(1), -40000);
    table.clear();
    EXPECT_EQ(table, PageTable());
    EXPECT_EQ(table.currentPage(), 0);
}

}  // namespace
