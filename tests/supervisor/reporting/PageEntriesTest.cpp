// Page entries that are row positions: the pass writes a page's entry with
// pageEndsBefore or pageEndsWith, and the drawer of each page reads its rows
// back with pageRows.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/print/RecordingSurface.h"
#include "supervisor/reporting/PageTable.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportSurface.h"

namespace {

using supervisor::PageTable;
using supervisor::ReportSurface;
using Rows = std::pair<qsizetype, qsizetype>;

struct EntryCase {
    const char* name;
    std::function<qint32(qsizetype)> entry;  // of a page the layout broke before a row
    qsizetype laidOut;                       // the rows at the layout
    std::vector<qsizetype> breaks;           // the rows the layout broke before
    qsizetype readNow;                       // the rows the drawer reads
    std::vector<Rows> pages;                 // what each page draws, from and up to
};

TEST(PageEntriesTest, EachPageDrawsTheRowsItsEntriesName) {
    const EntryCase cases[] = {
        {"a page ends before its break",
         supervisor::pageEndsBefore,
         10,
         {4, 7},
         10,
         {{0, 4}, {4, 7}, {7, 10}}},
        {"a page ends with the row it broke before",
         supervisor::pageEndsWith,
         10,
         {4, 7},
         10,
         {{0, 5}, {5, 8}, {8, 10}}},
        {"one page", supervisor::pageEndsBefore, 3, {}, 3, {{0, 3}}},
        {"rows gone since the layout",
         supervisor::pageEndsBefore,
         10,
         {4, 7},
         5,
         {{0, 4}, {4, 5}, {5, 5}}},
        {"rows added since the layout", supervisor::pageEndsWith, 10, {4}, 12, {{0, 5}, {5, 10}}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageTable table;
        int page = 1;
        for (const qsizetype row : c.breaks) table.setEntry(page++, c.entry(row));
        table.setEntry(page, supervisor::pageEndsBefore(c.laidOut));
        ASSERT_EQ(table.pageCount(), static_cast<int>(c.pages.size()));

        print::RecordingSurface preview(print::RecordingSurface::kPreviewSize);
        const ReportSurface report(preview, &table);
        for (std::size_t k = 0; k < c.pages.size(); ++k) {
            table.setCurrentPage(static_cast<int>(k) + 1);
            const ReportSurface::Rows rows = report.pageRows(c.readNow);
            EXPECT_EQ(Rows(rows.from, rows.to), c.pages[k]) << "page " << k + 1;
        }
    }
}

}  // namespace
