/*
 * Checks that `yearSlices` cuts a date range into consecutive per-year slices, and that it returns
 * no slice for a reversed range or an invalid date.
 */
#include <gtest/gtest.h>

#include "supervisor/archive/PunchYearSlices.h"

namespace {

using supervisor::YearSlice;
using supervisor::yearSlices;

// `slices` lists the expected first and last day of each slice in order.
struct SliceCase {
    const char* name;
    QDate from;
    QDate to;
    std::vector<YearSlice> slices;
};

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// In every expected cut, the first slice starts at From, the last ends at To, and each slice
// between covers a whole calendar year. The cases include a slice on a leap day and a one-day
// slice on each side of a year end.
const SliceCase kCases[] = {
    {"within one year", d(2002, 3, 5), d(2002, 8, 20), {{d(2002, 3, 5), d(2002, 8, 20)}}},
    {"one day", d(2002, 3, 5), d(2002, 3, 5), {{d(2002, 3, 5), d(2002, 3, 5)}}},
    {"a whole year", d(2001, 1, 1), d(2001, 12, 31), {{d(2001, 1, 1), d(2001, 12, 31)}}},
    {"one year end",
     d(2001, 11, 15),
     d(2002, 2, 10),
     {{d(2001, 11, 15), d(2001, 12, 31)}, {d(2002, 1, 1), d(2002, 2, 10)}}},
    {"last day to first day",
     d(2001, 12, 31),
     d(2002, 1, 1),
     {{d(2001, 12, 31), d(2001, 12, 31)}, {d(2002, 1, 1), d(2002, 1, 1)}}},
    {"two year ends",
     d(2000, 6, 1),
     d(2002, 3, 31),
     {{d(2000, 6, 1), d(2000, 12, 31)},
      {d(2001, 1, 1), d(2001, 12, 31)},
      {d(2002, 1, 1), d(2002, 3, 31)}}},
    {"three year ends",
     d(1999, 6, 1),
     d(2002, 3, 31),
     {{d(1999, 6, 1), d(1999, 12, 31)},
      {d(2000, 1, 1), d(2000, 12, 31)},
      {d(2001, 1, 1), d(2001, 12, 31)},
      {d(2002, 1, 1), d(2002, 3, 31)}}},
    {"29 February as From",
     d(2000, 2, 29),
     d(2001, 2, 28),
     {{d(2000, 2, 29), d(2000, 12, 31)}, {d(2001, 1, 1), d(2001, 2, 28)}}},
    {"29 February as To", d(2004, 1, 1), d(2004, 2, 29), {{d(2004, 1, 1), d(2004, 2, 29)}}},
    {"reversed within a year", d(2002, 3, 6), d(2002, 3, 5), {}},
    {"reversed over a year end", d(2002, 1, 1), d(2001, 12, 31), {}},
    {"reversed by years", d(2003, 6, 1), d(2001, 6, 1), {}},
    {"an invalid date", QDate(), d(2001, 6, 1), {}},
};

TEST(PunchYearSlicesTest, CutsARangeIntoCalendarYearsAndRefusesAReversedOne) {
    for (const SliceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<YearSlice> slices = yearSlices(c.from, c.to);
        // Compares the sizes first, so that the loop below never indexes past either vector.
        ASSERT_EQ(slices.size(), c.slices.size());
        for (std::size_t i = 0; i < slices.size(); ++i) {
            EXPECT_EQ(slices[i].first, c.slices[i].first) << "slice " << i;
            EXPECT_EQ(slices[i].last, c.slices[i].last) << "slice " << i;
        }
    }
}

}  // namespace
