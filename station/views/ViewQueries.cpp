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
    db::Recordset rs = mainDb.openRecordset(
        "SELECT EMPLOY.FNAME FROM EMPLOY INNER JOIN PUNCHES ON EMPLOY.FID = PUNCHES.FEMPLOYEE "
        "WHERE (PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ?) OR PUNCHES.FCLEARED = ? "
        "GROUP BY EMPLOY.FNAME ORDER BY EMPLOY.FNAME",
        db::RecordsetType::Snapshot,
        {db::Value::fromDate(db::Date::fromDate(day)),
         db::Value::fromDate(db::Date::fromDate(day.addDays(1))), db::Value::fromBool(false)});
    for (; !rs.eof(); rs.moveNext()) names << rs.field(0).toString();
    rs.close();
    return names;
}

QStringList allJobNumbers() {
    QStringList jobs;
    db::Recordset rs = mainDb.openRecordset(
        "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER", db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) jobs << nullToDefault(rs.field(0), db::Value("")).toString();
    rs.close();
    return jobs;
}

}  // namespace station
