/*
 * Computes job figures from the main database: packaged counts from PUNCHES, labor minutes and
 * items from paired clock punches, material cost from CUTS with MATIND prices, and an item's
 * material cost from INVID. Each function opens one snapshot, reads it to the end and closes it. A
 * period, when given, narrows the punch queries through periodCondition. daysForHours turns hours
 * into whole working days, rounding up, and throws FigureOverflow when the result leaves the int32
 * range.
 */
#include "supervisor/jobs/JobComputations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"

namespace supervisor {

namespace {

const QString kPackaging = QStringLiteral("Packaging");
const QString kClockIn = QStringLiteral("Clock In");
const QString kClockOut = QStringLiteral("Clock Out");

// The condition on FTIME of a period, with its two dates added to `params`;
// empty without a period. The column stands alone so an index can serve it.
QString periodCondition(const std::optional<Period>& period, db::Params& params) {
    if (!period || !period->firstDay.isValid() || !period->lastDay.isValid()) return {};
    // The end is the day after the last day, taken as an exclusive bound: a last day at midnight
    // on day 5 gives FTIME < day 6 at midnight, so all of day 5 counts.
    const QDateTime end(period->lastDay.date().addDays(1), period->lastDay.time());
    params.push_back(db::Value::fromDateTime(period->firstDay));
    params.push_back(db::Value::fromDateTime(end));
    return QStringLiteral(" AND FTIME >= ? AND FTIME < ?");
}

double numberOrZero(const db::Value& value) { return value.isNull() ? 0.0 : value.toDouble(); }

double packagedSum(const QString& expression, const QString& job,
                   const std::optional<Period>& period) {
    db::Params params{db::Value(job), db::Value(kPackaging)};
    const QString sql =
        QStringLiteral("SELECT SUM(%1) AS total FROM PUNCHES WHERE FJOB = ? AND FSTATIONTYPE = ?")
            .arg(expression) +
        periodCondition(period, params);
    db::Recordset rs = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    // SUM over no rows gives Null, which becomes 0.
    const double total = numberOrZero(rs.field(0));
    rs.close();
    return total;
}

// Equal as the file's NOCASE collation compares: ASCII letters without regard
// to case, everything else exactly; Null only equals Null.
bool sameKey(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const QString x = a.toString();
    const QString y = b.toString();
    if (x.size() != y.size()) return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const char16_t p = x.at(i).unicode();
        const char16_t q = y.at(i).unicode();
        if (p == q) continue;
        // Only A to Z are folded, so "Ab" equals "aB" but an accented capital never equals its
        // small letter.
        const auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(p) != lower(q)) return false;
    }
    return true;
}

}  // namespace

std::int32_t daysForHours(double hours) {
    // A quotient within a millionth of a whole number counts as that number; anything else goes up
    // to the next one. With a day length of 8, 16 hours gives 2 days, while 20 hours (q = 2.5)
    // gives 3.
    const double q = hours / static_cast<double>(dayLength);
    const double whole = std::round(q);
    const double days =
        std::fabs(q - whole) <= 1e-6 * std::max(1.0, std::fabs(q)) ? whole : std::floor(q) + 1.0;
    // Also catches a day length of 0 (an infinite or undefined quotient).
    if (!(days >= std::numeric_limits<std::int32_t>::min() &&
          days <= std::numeric_limits<std::int32_t>::max()))
        throw FigureOverflow();
    return static_cast<std::int32_t>(days);
}

double hoursForItems(double items, double minutesPerItem) { return items * minutesPerItem / 60.0; }

double sumPackagedFirsts(QString job, const std::optional<Period>& period) {
    return packagedSum(QStringLiteral("FAITEMS"), job, period);
}

double sumPackagedSeconds(QString job, const std::optional<Period>& period) {
    return packagedSum(QStringLiteral("FBITEMS"), job, period);
}

double sumPackagedItems(QString job, const std::optional<Period>& period) {
    // A row with either count empty gives Null, which SUM passes over.
    return packagedSum(QStringLiteral("FBITEMS + FAITEMS"), job, period);
}

db::Currency jobMaterialCost(QString job) {
    // One row per cut row, with the sums over its material's MATIND rows; both
    // are Null without such rows, so the row adds nothing.
    db::Recordset rs = mainDb.openRecordset(
        "SELECT CUTS.FIN_PLY, CUTS.FTOT_PLY, CUTS.FTOT_UNITS, SUM(MATIND.FINCHES) AS perInch, "
        "SUM(MATIND.FPRICE) AS price "
        "FROM CUTS LEFT JOIN MATIND ON MATIND.FMATERIAL = CUTS.FMATERIAL "
        "WHERE CUTS.FJOB = ? GROUP BY CUTS.rowid ORDER BY CUTS.rowid",
        db::RecordsetType::Snapshot, {db::Value(job)});
    db::Currency total;
    for (; !rs.eof(); rs.moveNext()) {
        const double price = currencyFigure(numberOrZero(rs.field(4))).toDouble();
        // perInch only decides the formula: when it is non-zero the cost is total plies times
        // inches per ply times price, otherwise total units times price. The price and each
        // running total are rounded as currency.
        const double amount = numberOrZero(rs.field(3)) != 0.0
                                  ? numberOrZero(rs.field(1)) * numberOrZero(rs.field(0)) * price
                                  : numberOrZero(rs.field(2)) * price;
        total = currencyFigure(total.toDouble() + amount);
    }
    rs.close();
    return total;
}

double jobLaborTotals(QString job, LaborFigure figure, const std::optional<Period>& period) {
    db::Params params{db::Value(job)};
    const QString sql =
        QStringLiteral(
            "SELECT FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FAITEMS, FBITEMS FROM PUNCHES "
            "WHERE FJOB = ?") +
        periodCondition(period, params) +
        QStringLiteral(" ORDER BY FSTATIONTYPE, FEMPLOYEE, FTIME, rowid");
    db::Recordset rs = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);

    double minutes = 0.0;
    double items = 0.0;
    db::Value groupType;
    db::Value groupEmployee;
    int open = 0;
    db::Date start;
    // Rows come sorted by station type, employee and time, and sameKey compares as that order's
    // collation does, so each type and employee pair forms one run and the open count restarts
    // with each run.
    for (bool first = true; !rs.eof(); rs.moveNext(), first = false) {
        const db::Value type = rs.field(0);
        const db::Value employee = rs.field(1);
        if (first || !sameKey(type, groupType) || !sameKey(employee, groupEmployee)) {
            groupType = type;
            groupEmployee = employee;
            open = 0;
        }
        // A punch without a time has no place in the time order.
        const db::Value time = rs.field(2);
        if (time.isNull()) continue;
        const QString inOut = rs.field(3).toString();
        // Clock-ins can nest. Only the first one of a run sets the start, and the minutes are
        // added when the count falls back to 0. For example, in at 8:00, in at 8:30, out at 9:00
        // and out at 10:00 gives 120 minutes.
        if (inOut == kClockIn) {
            if (open == 0) start = time.toDate();
            ++open;
        } else if (inOut == kClockOut) {
            // A clock-out with nothing open is skipped, adding neither items nor minutes.
            if (--open < 0) {
                open = 0;
                continue;
            }
            // The items are counted at each matched clock-out, even when an earlier clock-in is
            // still open.
            items += numberOrZero(rs.field(4)) + numberOrZero(rs.field(5));
            if (open == 0)
                minutes += static_cast<double>(regional::minutesBetween(start, time.toDate()));
        }
    }
    rs.close();
    return figure == LaborFigure::Items ? items : minutes;
}

double inventoryMaterialCost(QString inventoryId) {
    // For each bill-of-materials row, quantity times inches times the price of its material's
    // first MATIND row, taken by rowid. A material with no price row adds 0.
    db::Recordset rs = mainDb.openRecordset(
        "SELECT INVID.FQTY, INVID.FINCHES, "
        "(SELECT MATIND.FPRICE FROM MATIND WHERE MATIND.FMATERIAL = INVID.FMATERIAL "
        "ORDER BY MATIND.rowid LIMIT 1) AS price "
        "FROM INVID WHERE INVID.FINVID = ? ORDER BY INVID.FINDEX",
        db::RecordsetType::Snapshot, {db::Value(inventoryId)});
    double total = 0.0;
    for (; !rs.eof(); rs.moveNext())
        total += numberOrZero(rs.field(0)) * numberOrZero(rs.field(1)) * numberOrZero(rs.field(2));
    rs.close();
    return total;
}

}  // namespace supervisor
