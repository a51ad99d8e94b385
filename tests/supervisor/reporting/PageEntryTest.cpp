// The one codec of the page entries: every section gives its indices back,
// and no two sections share a stored number.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "supervisor/reporting/PageEntry.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportSurface.h"

namespace {

using supervisor::PageEntry;
using supervisor::PageSection;

// The seven sections walked by the range test below; only the sections listed here are checked for
// round trips, bounds and overlap.
const PageSection kSections[] = {
    PageSection::Rows,  PageSection::CountedDown, PageSection::ClosingRunsOn, PageSection::Part1,
    PageSection::Part2, PageSection::Part3,       PageSection::Part4};

// Gives a section's enumerator value as text, so the scoped traces and the overlap message can
// name which section failed.
std::string nameOf(PageSection section) { return std::to_string(static_cast<int>(section)); }

TEST(PageEntryTest, EverySectionGivesItsIndicesBackAndNoTwoShareANumber) {
    struct Range {
        PageSection section;
        qint64 low;
        qint64 high;
    };
    std::vector<Range> ranges;
    for (const PageSection section : kSections) {
        SCOPED_TRACE("section " + nameOf(section));
        // The largest must exceed 1 so that 0, 1 and the largest are three distinct indices to
        // round-trip.
        const qint64 largest = supervisor::largestPageIndex(section);
        ASSERT_GT(largest, 1);
        for (const qint64 index : {qint64(0), qint64(1), largest}) {
            const qint32 stored = supervisor::pageEntry(section, index);
            // Decoding the stored number must give back both the section and the index that
            // encoded it.
            EXPECT_EQ(supervisor::pageEntryOf(stored), (PageEntry{section, index})) << index;
        }
        // Indices below 0 or past the largest are refused with std::out_of_range rather than
        // spilling into a neighbouring section.
        EXPECT_THROW(supervisor::pageEntry(section, -1), std::out_of_range);
        EXPECT_THROW(supervisor::pageEntry(section, largest + 1), std::out_of_range);
        // A section's numbers run on from its index 0 to its largest.
        const qint64 first = supervisor::pageEntry(section, 0);
        const qint64 last = supervisor::pageEntry(section, largest);
        // A section's numbers may run downwards (CountedDown stores 0 as -1 and 69 as -70), hence
        // the abs; a distance of exactly largest means the largest+1 indices fill the span with no
        // gaps.
        EXPECT_EQ(std::abs(last - first), largest) << "no gaps inside a section";
        // Stored as low and high whatever the direction, so the overlap check can compare plain
        // intervals.
        ranges.push_back({section, std::min(first, last), std::max(first, last)});
    }
    // Two closed intervals are disjoint only if one ends before the other begins; every pair of
    // sections is checked once.
    for (std::size_t a = 0; a < ranges.size(); ++a)
        for (std::size_t b = a + 1; b < ranges.size(); ++b)
            EXPECT_TRUE(ranges[a].high < ranges[b].low || ranges[b].high < ranges[a].low)
                << "sections " << nameOf(ranges[a].section) << " and " << nameOf(ranges[b].section)
                << " overlap";
}

TEST(PageEntryTest, TheRowsAndTheCountDownKeepThePartsNumbers) {
    // Rows is the identity: index n is stored as n, so pageEndsBefore(41) is 41 and
    // pageEndsWith(41), which keeps row 41 on the page, is 42.
    EXPECT_EQ(supervisor::pageEntry(PageSection::Rows, 0), 0);
    EXPECT_EQ(supervisor::pageEndsBefore(41), 41);
    EXPECT_EQ(supervisor::pageEndsWith(41), 42);
    EXPECT_EQ(supervisor::pageEntry(PageSection::Rows, 70000), 70000);
    EXPECT_EQ(supervisor::kWholePage, supervisor::pageEntry(PageSection::Rows, 1));
    // Minus the comment lines of a specification sheet.
    EXPECT_EQ(supervisor::pageEntry(PageSection::CountedDown, 0), -1);
    // CountedDown stores -(index + 1): index 69 becomes -70, and -70 decodes back to 69.
    EXPECT_EQ(supervisor::pageEntry(PageSection::CountedDown, 69), -70);
    EXPECT_EQ(supervisor::pageEntryOf(-70), (PageEntry{PageSection::CountedDown, 69}));
    // The smallest qint32 lies in no section, so decoding it throws.
    EXPECT_THROW(supervisor::pageEntryOf(std::numeric_limits<qint32>::min()), std::out_of_range);
}

TEST(PageEntryTest, OnlyAPlaceInsideAReportHasAPageAfterIt) {
    // Row positions such as 0 and 12 and count-down entries such as -3 have no page after them;
    // only ClosingRunsOn and place entries do.
    EXPECT_FALSE(supervisor::pageFollows(0));
    EXPECT_FALSE(supervisor::pageFollows(12));
    EXPECT_FALSE(supervisor::pageFollows(-3));
    EXPECT_TRUE(supervisor::pageFollows(supervisor::pageEntry(PageSection::ClosingRunsOn, 0)));
    EXPECT_TRUE(supervisor::pageFollows(supervisor::placeEntry({2, 0, 0})));
    EXPECT_FALSE(supervisor::pageFollows(std::numeric_limits<qint32>::min()));
}

TEST(PageEntryTest, APlaceGivesItsPartItemAndLineBack) {
    // 8191 is the largest item and the largest line a place can hold; one more is refused below.
    const qsizetype largest = 8191;
    for (int part = 0; part < 4; ++part)
        for (const qsizetype item : {qsizetype(0), qsizetype(1), largest})
            for (const qsizetype line : {qsizetype(0), qsizetype(1), largest}) {
                const supervisor::PagePlace place{part, item, line};
                const qint32 entry = supervisor::placeEntry(place);
                // Place entries are negative, like CountedDown ones, but lie in the separate
                // ranges the first test keeps apart.
                EXPECT_LT(entry, 0);
                EXPECT_EQ(supervisor::placeOf(entry), place) << part << " " << item << " " << line;
            }
    // Parts count from 0 while sections start at Part1, so part 1 decodes as Part2.
    EXPECT_EQ(supervisor::pageEntryOf(supervisor::placeEntry({1, 0, 0})).section,
              PageSection::Part2);
    // placeOf gives nothing for a row position, a count-down entry or a closing part running on.
    EXPECT_FALSE(supervisor::placeOf(5).has_value());
    EXPECT_FALSE(supervisor::placeOf(-5).has_value());
    EXPECT_FALSE(supervisor::placeOf(supervisor::pageEntry(PageSection::ClosingRunsOn, 3)));
    // Only parts 0 to 3 exist; part 4, an item or line past 8191, or a negative item throws.
    EXPECT_THROW(supervisor::placeEntry({4, 0, 0}), std::out_of_range);
    EXPECT_THROW(supervisor::placeEntry({0, largest + 1, 0}), std::out_of_range);
    EXPECT_THROW(supervisor::placeEntry({0, 0, largest + 1}), std::out_of_range);
    EXPECT_THROW(supervisor::placeEntry({0, -1, 0}), std::out_of_range);
}

}  // namespace
