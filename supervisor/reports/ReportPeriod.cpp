#include "supervisor/reports/ReportPeriod.h"

namespace supervisor {

namespace {

// The dates the database can hold.
const QDate kFirstDay(100, 1, 1);
const QDate kLastDay(9999, 12, 31);

}  // namespace

bool periodInReach(QDate first, QDate last) {
    return first.isValid() && last.isValid() && first >= kFirstDay && last < kLastDay;
}

}  // namespace supervisor
