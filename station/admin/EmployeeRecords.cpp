/*
 * Reads EMPLOY rows for the employee windows and converts between IDs and list lines. Every read
 * opens a snapshot and closes it before returning.
 */
#include "station/admin/EmployeeRecords.h"

#include "core/MainClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace station {

namespace {

// A null column reads as empty text.
QString textOf(const db::Value& value) { return nullToDefault(value, db::Value("")).toString(); }

}  // namespace

QString employeeListLine(const QString& id, const QString& name) {
    // Example: ID "A12" is padded to six characters as "A12   ", so the line is "A12" followed by
    // six blanks and the name; employeeIdOfLine takes the first six characters and chops the
    // trailing blanks back to "A12".
    return padText(id, kEmployeeIdWidth) + "   " + name;
}

QString employeeIdOfLine(const QString& line) {
    QString id = line.left(kEmployeeIdWidth);
    while (id.endsWith(QLatin1Char(' '))) id.chop(1);
    return id;
}

QStringList employeeListLines(db::Database& database) {
    QStringList lines;
    db::Recordset rs =
        database.openRecordset("SELECT FID, FNAME FROM EMPLOY", db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        lines << employeeListLine(textOf(rs.field("FID")), textOf(rs.field("FNAME")));
    rs.close();
    return lines;
}

std::optional<EmployeeRecord> loadEmployee(db::Database& database, const QString& id) {
    db::Recordset rs = database.openRecordset(
        "SELECT FID, FNAME, FSOC_SEC_NO, FPAYGROUP, FPHONE, FACTIVE FROM EMPLOY WHERE FID = ? "
        "ORDER BY FNAME",
        db::RecordsetType::Snapshot, {db::Value(id)});
    if (rs.eof()) return std::nullopt;
    EmployeeRecord record;
    record.id = textOf(rs.field("FID"));
    record.name = textOf(rs.field("FNAME"));
    record.socialSecurity = textOf(rs.field("FSOC_SEC_NO"));
    record.payGroup = textOf(rs.field("FPAYGROUP"));
    record.phone = textOf(rs.field("FPHONE"));
    const db::Value active = rs.field("FACTIVE");
    // A null FACTIVE counts as inactive.
    record.active = !active.isNull() && active.toBool();
    rs.close();
    return record;
}

int employeeFieldMatches(db::Database& database, const QString& field, const QString& text) {
    // Only these two names ever reach the SQL text; any other name gives 0 without a query.
    if (field != "FID" && field != "FNAME") return 0;
    // The database compares without regard to letter case; the windows'
    // duplicate checks do not, so the rows are compared here.
    db::Recordset rs =
        database.openRecordset("SELECT " + field + " FROM EMPLOY", db::RecordsetType::Snapshot);
    int matches = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value value = rs.field(field);
        // Null values never match.
        if (!value.isNull() && value.toString() == text) ++matches;
    }
    rs.close();
    return matches;
}

}  // namespace station
