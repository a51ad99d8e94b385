/*
 * Reads employees, work descriptions, unfinished jobs and an employee's open punches from the
 * process-wide mainDb into plain lists. Each query runs through a snapshot recordset that is
 * closed before returning. Also builds and splits the fixed-width employee list entries.
 */
#include "station/StationQueries.h"

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"

namespace station {

std::vector<EmployeeRow> activeEmployees() {
    std::vector<EmployeeRow> rows;
    db::Recordset rs =
        mainDb.openRecordset("SELECT FID, FNAME FROM EMPLOY WHERE FACTIVE = ? ORDER BY FNAME",
                             db::RecordsetType::Snapshot, {db::Value::fromBool(true)});
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field("FID").toString(), rs.field("FNAME").toString()});
    rs.close();
    return rows;
}

QStringList workDescriptions() {
    QStringList list;
    db::Recordset rs = mainDb.openRecordset("SELECT FDESCRIPT FROM WORK ORDER BY FDESCRIPT",
                                            db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        list << nullToDefault(rs.field("FDESCRIPT"), db::Value("")).toString();
    rs.close();
    return list;
}

QStringList unfinishedJobNumbers() {
    QStringList list;
    db::Recordset rs = mainDb.openRecordset(
        "SELECT FNUMBER FROM INFO WHERE FFINISH = ? GROUP BY FNUMBER ORDER BY FNUMBER",
        db::RecordsetType::Snapshot, {db::Value::fromBool(false)});
    for (; !rs.eof(); rs.moveNext()) list << rs.field("FNUMBER").toString();
    rs.close();
    return list;
}

std::vector<OpenPunch> openPunchesOf(const QString& employeeId) {
    std::vector<OpenPunch> punches;
    db::Recordset rs = mainDb.openRecordset(
        "SELECT FJOB, FSTATION, FSTATIONTYPE FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED = ? "
        "ORDER BY FTIME",
        db::RecordsetType::Snapshot, {db::Value(employeeId), db::Value::fromBool(false)});
    for (; !rs.eof(); rs.moveNext()) {
        OpenPunch punch;
        punch.job = rs.field("FJOB").toString();
        const db::Value station = rs.field("FSTATION");
        // A null station number becomes 0.
        punch.station = station.isNull() ? 0 : station.toInteger();
        punch.stationType = rs.field("FSTATIONTYPE").toString();
        punches.push_back(punch);
    }
    rs.close();
    return punches;
}

QString employeeEntry(const QString& name, const QString& id) {
    // For name "Ann" and id "17" the entry is "Ann" padded to 60 characters, then "17".
    // employeeIdOf takes everything from position 60, giving "17"; employeeNameOf trims the first
    // 60 characters, giving "Ann".
    return padText(name, kEmployeeNameWidth) + id;
}

QString employeeIdOf(const QString& entry) { return entry.mid(kEmployeeNameWidth); }

QString employeeNameOf(const QString& entry) { return entry.left(kEmployeeNameWidth).trimmed(); }

}  // namespace station
