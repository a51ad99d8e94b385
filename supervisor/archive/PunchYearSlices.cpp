/*
 * Cuts a date range into one slice per calendar year, clamping the first year to from and the last
 * to to.
 */
#include "supervisor/archive/PunchYearSlices.h"

namespace supervisor {

std::vector<YearSlice> yearSlices(QDate from, QDate to) {
    std::vector<YearSlice> slices;
    if (!from.isValid() || !to.isValid() || to < from) return slices;
    for (int year = from.year(); year <= to.year(); ++year) {
        // The inner years run from 1 January to 31 December whole.
        const QDate first = year == from.year() ? from : QDate(year, 1, 1);
        const QDate last = year == to.year() ? to : QDate(year, 12, 31);
        slices.push_back({first, last});
    }
    return slices;
}

}  // namespace supervisor
