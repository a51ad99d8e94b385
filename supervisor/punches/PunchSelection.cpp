/*
 * Builds the queries over PUNCHES for the shared punch selection. A job, when one is set, chooses
 * the punches; otherwise a time range with both ends excluded does. countPunches counts them,
 * punchList lists the cleared ones with their employee's name in a chosen order, and punchByRowId
 * rereads one punch by the row id the list returned. Row ids pass through db::Value as numbers:
 * rowIdValue writes them and rowIdOf reads them back.
 */
#include "supervisor/punches/PunchSelection.h"

#include <cstdint>

#include "core/ProcessValues.h"

namespace supervisor {

namespace {

// The punches of the choice, as a condition on PUNCHES with its values.
struct Condition {
    QString sql;
    db::Params params;
};

Condition conditionOf(const PunchSelection& selection) {
    // A non-empty job takes precedence, and the dates are then ignored.
    if (!selection.job.isEmpty())
        return {QStringLiteral("PUNCHES.FJOB = ?"), {db::Value(selection.job)}};
    // Both comparisons are strict, so a punch timed exactly at start or at enddate is left out.
    return {QStringLiteral("PUNCHES.FTIME > ? AND PUNCHES.FTIME < ?"),
            {db::Value::fromDate(selection.start), db::Value::fromDate(selection.enddate)}};
}

// The sort keys, as expressions (+): the list is found through the index
// of its condition and then sorted, never read whole in an index's order.
QString orderBy(PunchOrder order) {
    // Each key ends in ", " because the rowid key is always appended after it.
    switch (order) {
        case PunchOrder::Employee:
            return QStringLiteral("+EMPLOY.FNAME, ");
        case PunchOrder::Job:
            return QStringLiteral("+PUNCHES.FJOB, ");
        case PunchOrder::Station:
            return QStringLiteral("+PUNCHES.FSTATION, ");
        case PunchOrder::Time:
            return QStringLiteral("+PUNCHES.FTIME, ");
        case PunchOrder::Firsts:
            return QStringLiteral("+PUNCHES.FAITEMS, ");
        // With no key, the list is ordered by rowid alone.
        case PunchOrder::None:
            break;
    }
    return {};
}

}  // namespace

db::Value rowIdValue(qint64 punch) {
    // Ids that fit in 32 bits are passed as a long; larger ones, for example 3000000000, are
    // passed as a double, which holds integers exactly up to 2^53.
    if (punch >= INT32_MIN && punch <= INT32_MAX)
        return db::Value::fromLong(static_cast<std::int32_t>(punch));
    return db::Value::fromDouble(static_cast<double>(punch));
}

qint64 rowIdOf(const db::Value& value) { return static_cast<qint64>(value.toDouble()); }

PunchSelection& punchSelection() {
    // One selection for the whole program, created on first use and shared by every caller.
    static PunchSelection selection;
    return selection;
}

long long countPunches(const PunchSelection& selection) {
    const Condition condition = conditionOf(selection);
    db::Recordset rows =
        mainDb.openRecordset(QStringLiteral("SELECT count(*) FROM PUNCHES WHERE ") + condition.sql,
                             db::RecordsetType::Snapshot, condition.params);
    // The count is read as a double and then converted to a whole number.
    return static_cast<long long>(rows.field(0).toDouble());
}

db::Recordset punchList(const PunchSelection& selection, PunchOrder order) {
    Condition condition = conditionOf(selection);
    // The FCLEARED = ? placeholder comes first in the SQL, so its true value must go before the
    // condition's values.
    condition.params.insert(condition.params.begin(), db::Value::fromBool(true));
    // The rowid key is always last: rows with equal sort keys keep a fixed order, and for
    // PunchOrder::None it is the whole order.
    return mainDb.openRecordset(
        QStringLiteral(
            "SELECT PUNCHES.rowid AS punch, EMPLOY.FNAME, PUNCHES.FJOB, PUNCHES.FAITEMS, "
            "PUNCHES.FBITEMS, PUNCHES.FINOUT, PUNCHES.FTIME, PUNCHES.FTROUBLE1, PUNCHES.FTROUBLE2, "
            "PUNCHES.FTROUBLE3, PUNCHES.FTROUBLE4, PUNCHES.FJOBBABBLE, PUNCHES.FSTATION, "
            "PUNCHES.FSTATIONTYPE FROM PUNCHES INNER JOIN EMPLOY ON PUNCHES.FEMPLOYEE = EMPLOY.FID "
            "WHERE PUNCHES.FCLEARED = ? AND ") +
            condition.sql + QStringLiteral(" ORDER BY ") + orderBy(order) +
            QStringLiteral("+PUNCHES.rowid"),
        db::RecordsetType::Snapshot, condition.params);
}

db::Recordset punchByRowId(qint64 punch) {
    // The employee may have left EMPLOY since the list was read: the punch is
    // still the one to show.
    return mainDb.openRecordset(
        QStringLiteral(
            "SELECT EMPLOY.FNAME, PUNCHES.FJOB, PUNCHES.FAITEMS, PUNCHES.FBITEMS, PUNCHES.FINOUT, "
            "PUNCHES.FTIME, PUNCHES.FTROUBLE1, PUNCHES.FTROUBLE2, PUNCHES.FTROUBLE3, "
            "PUNCHES.FTROUBLE4, PUNCHES.FSTATION, PUNCHES.FSTATIONTYPE FROM PUNCHES LEFT JOIN "
            "EMPLOY ON PUNCHES.FEMPLOYEE = EMPLOY.FID WHERE PUNCHES.rowid = ? LIMIT 1"),
        db::RecordsetType::Snapshot, {rowIdValue(punch)});
}

}  // namespace supervisor
