/*
 * Reads what the weekly hours reports print from: one week's punches from PUNCHES and the
 * employees' names from EMPLOY. weekPunches returns the rows sorted by employee, then time, then
 * rowid. blockEnd uses sameId to find where each employee's run of punches ends. EmployeeNames
 * keys its names by jobKey, the same key that sameId compares, so a punch's id finds its name
 * however the two texts differ. The rows are read in full before anything is printed.
 */
#include "supervisor/reports/WeekPunches.h"

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"

namespace supervisor {

namespace {

// A Null field becomes an empty QString, so a punch with no employee gets an empty id and its own
// block.
QString textOf(const db::Value& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace

std::vector<WeekPunch> weekPunches(QDate week, const std::optional<QString>& employee) {
    QString sql =
        "SELECT FEMPLOYEE, FINOUT, FTIME, FJOB, FJOBBABBLE FROM PUNCHES "
        "WHERE FTIME >= ? AND FTIME < ?";
    // The upper bound is exclusive. For a week starting at Sunday midnight, a punch at exactly the
    // next Sunday's midnight belongs to the following week.
    db::Params params = {db::Value::fromDate(db::Date::fromDate(week)),
                         db::Value::fromDate(db::Date::fromDate(week.addDays(7)))};
    // The id is bound as a parameter, not spliced into the SQL text.
    if (employee) {
        sql += " AND FEMPLOYEE = ?";
        params.push_back(db::Value(*employee));
    }
    // rowid breaks ties between punches with the same FTIME, so they keep row order and the
    // clock-in/out pairing stays stable from run to run.
    sql += " ORDER BY FEMPLOYEE, FTIME, rowid";
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    std::vector<WeekPunch> punches;
    // recordCount only sizes the vector ahead; the loop below still reads until eof.
    punches.reserve(static_cast<std::size_t>(rows.recordCount()));
    for (; !rows.eof(); rows.moveNext())
        punches.push_back({textOf(rows.field(0)), textOf(rows.field(1)), rows.field(2).toDate(),
                           textOf(rows.field(3)), textOf(rows.field(4))});
    return punches;
}

QString weekTitle(const QString& report, QDate week) {
    return report + " for the Week of " +
           regional::formatDate(db::Date::fromDate(week), "mmmm dd, yyyy");
}

bool sameId(const QString& a, const QString& b) {
    // Equal texts first: a report compares every row's id with the row before.
    return a == b || jobKey(a) == jobKey(b);
}

std::size_t blockEnd(const std::vector<WeekPunch>& punches, std::size_t from) {
    // `from` must be a valid position. The block always holds at least that punch, and each later
    // punch is compared with the block's first one.
    std::size_t end = from + 1;
    while (end < punches.size() && sameId(punches[end].employee, punches[from].employee)) ++end;
    return end;
}

EmployeeNames EmployeeNames::read() {
    EmployeeNames names;
    db::Recordset rows =
        mainDb.openRecordset("SELECT FNAME, FID FROM EMPLOY", db::RecordsetType::Snapshot);
    // The first row of an id names it.
    for (; !rows.eof(); rows.moveNext()) {
        // The key is built the same way as for lookups in nameLine, so ids that sameId treats as
        // equal share one entry.
        const QString key = jobKey(textOf(rows.field(1)));
        // Later EMPLOY rows with the same key are ignored. The name is kept as a db::Value so that
        // a Null FNAME can still be told apart in nameLine.
        if (!names.m_names.contains(key)) names.m_names.insert(key, rows.field(0));
    }
    return names;
}

QString EmployeeNames::nameLine(const QString& employee) const {
    const auto found = m_names.constFind(jobKey(employee));
    // An unknown id or a Null name falls back to the id text, so every employee block gets a
    // printable line.
    if (found == m_names.constEnd() || found->isNull()) return employee;
    return found->toString();
}

}  // namespace supervisor
