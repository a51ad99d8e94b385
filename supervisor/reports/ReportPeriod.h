#pragma once

#include <QDate>

namespace supervisor {

// Whether a report can print the period of whole days from `first` to
// `last`: its queries name the midnight that begins the period and the one
// that ends it, the day after `last`, and a date runs from January 1, 100 to
// December 31, 9999. So the week or month that holds December 31, 9999 is
// out of reach, and so is a week that would begin before year 100. The date
// boxes of the report dialogs refuse such a period as they refuse a date
// that is none.
bool periodInReach(QDate first, QDate last);

}  // namespace supervisor
