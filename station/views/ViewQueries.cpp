/*
 * Runs the station views' SELECTs on mainDb as snapshots, binding every value as a parameter, and
 * copies each result into Qt values or rows before closing the recordset. punchHistoryQuery only
 * builds SQL and parameters, which the caller runs.
 */
#include "station/views/ViewQueries.h"

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"

namespace station {

std::vector<ClockedInRow> clockedInNow(const QString& stationType) {
    QString sql =
        "SELECT EMPLOY.FNAME, PUNCHES.FSTATIONTYPE, PUNCHES.FSTATION, PUNCHES.FTIME, "
        "PUNCHES.FJOB FROM EMPLOY INNER JOIN PUNCHES ON EMPLOY.FID = PUNCHES.FEMPLOYEE "
        "WHERE PUNCHES.FCLEARED = ?";
    db::Params params{db::Value::fromBool(false)};
    // Only a null stationType skips the filter; an empty but non-null one still filters on the
    // empty type.
    if (!stationType.isNull()) {
        sql += " AND PUNCHES.FSTATIONTYPE = ?";
        params.push_back(db::Value(stationType));
    }
    sql += " ORDER BY EMPLOY.FNAME";

    std::vector<ClockedInRow> rows;
    db::Recordset rs = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    for (; !rs.eof(); rs.moveNext()) {
        ClockedInRow row;
        row.name = rs.field(0).toString();
        row.stationType = rs.field(1).toString();
        // Station and time stay as db::Value so that a missing station can be told apart from
        // zero.
        row.station = rs.field(2);
        row.time = rs.field(3);
        row.job = rs.field(4).toString();
        rows.push_back(row);
    }
    rs.close();
    return rows;
}

QStringList clockedInOn(const QDate& day) {
    QStringList names;
    // The day's punches through PUNCHES_FTIME and the open ones through
    // PUNCHES_OPEN: a query with the OR would read the whole history.
    db::Recordset rs = mainDb.openRecordset(
        "SELECT EMPLOY.FNAME FROM EMPLOY INNER JOIN (SELECT FEMPLOYEE FROM PUNCHES "
        "WHERE FTIME >= ? AND FTIME < ? UNION SELECT FEMPLOYEE FROM PUNCHES WHERE FCLEARED = ?) "
        "AS DAY ON EMPLOY.FID = DAY.FEMPLOYEE GROUP BY EMPLOY.FNAME ORDER BY EMPLOY.FNAME",
        db::RecordsetType::Snapshot,
        {db::Value::fromDate(db::Date::fromDate(day)),
         db::Value::fromDate(db::Date::fromDate(day.addDays(1))), db::Value::fromBool(false)});
    for (; !rs.eof(); rs.moveNext()) names << rs.field(0).toString();
    rs.close();
    return names;
}

HistoryQuery punchHistoryQuery(const QString& keyField, const QString& fields, const QString& key) {
    // Any key field other than FEMPLOYEE gets the plain single-parameter query.
    if (keyField != QLatin1String("FEMPLOYEE"))
        return {"SELECT " + fields + " FROM PUNCHES WHERE " + keyField + " = ? ORDER BY FTIME DESC",
                {db::Value(key)}};
    // An employee's cleared punches through PUNCHES_EMPLOYEE and open ones
    // through PUNCHES_OPEN, rather than the whole history; punches of one
    // second in the order written, as a read of the whole table gives them.
    return {"SELECT " + fields + " FROM (SELECT rowid AS TW_ROW, " + fields +
                " FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED IS NOT 0 UNION ALL "
                "SELECT rowid, " +
                fields +
                " FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED = 0) "
                "ORDER BY FTIME DESC, TW_ROW",
            {db::Value(key), db::Value(key)}};
}

QStringList allJobNumbers() {
    QStringList jobs;
    db::Recordset rs = mainDb.openRecordset(
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER", db::RecordsetType::Snapshot);
    // A null job number is listed as an empty entry.
    for (; !rs.eof(); rs.moveNext()) jobs << nullToDefault(rs.field(0), db::Value("")).toString();
    rs.close();
    return jobs;
}

}  // namespace station
