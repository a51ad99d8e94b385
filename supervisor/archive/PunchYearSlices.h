#pragma once

#include <vector>

#include <QDate>

namespace supervisor {

// Part of a date range within one calendar year: its punches are those from
// `first` at 00:00 up to, not including, the day after `last` at 00:00.
struct YearSlice {
    QDate first;
    QDate last;
    int year() const { return first.year(); }
    friend bool operator==(const YearSlice&, const YearSlice&) = default;
};

// The calendar-year slices of the range from..to, in ascending order: the
// rest of from's year, every whole year between, the start of to's year.
// Empty for a reversed range (to before from) or an invalid date, which the
// windows refuse before anything starts; equal dates are one day.
std::vector<YearSlice> yearSlices(QDate from, QDate to);

}  // namespace supervisor
