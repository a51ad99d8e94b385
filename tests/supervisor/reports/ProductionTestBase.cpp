/*
 * Seeds the PUNCHES and INFO tables for the production report tests, with every punch time placed
 * on a day of kWeek. add writes one full punch row, pack is a packaging clock-out with counts on
 * top of it, split adds a job's INFO row, and timeOf formats a punch moment the way the reports
 * print it.
 */
#include "tests/supervisor/reports/ProductionTestBase.h"

#include "core/Regional.h"

namespace {

// Builds "yyyy-MM-dd hh:mm:ss" text from the week start moved by `day` days, so day 2 at
// "08:30:00" lands two days after kWeek's date.
db::Value at(QDate week, int day, const QString& time) {
    db::Date date;
    db::Date::fromIso(week.addDays(day).toString("yyyy-MM-dd") + " " + time, date);
    return db::Value::fromDate(date);
}

}  // namespace

void ProductionTestBase::add(const PunchRow& row) {
    // Only FSTATION, FCLEARED, FSUPERVISOR and FAUTOLOG are fixed. The bound values must follow
    // the placeholders in order, and row.station goes into FSTATIONTYPE.
    execute(
        "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FJOBBABBLE, "
        "FSTATION, FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, -1, 0, 0)",
        {row.employee, row.job, row.firsts, row.seconds, db::Value(row.inOut),
         at(kWeek, row.day, row.time), row.description, row.station});
}

void ProductionTestBase::pack(const db::Value& job, int day, const QString& time,
                              const db::Value& firsts, const db::Value& seconds) {
    // Every field not named keeps its PunchRow default: employee P1, a clock-out at the Packaging
    // station, and no description.
    add({.job = job, .day = day, .time = time, .firsts = firsts, .seconds = seconds});
}

void ProductionTestBase::split(const db::Value& job, const QString& dup, const db::Value& invId) {
    execute("INSERT INTO INFO (FNUMBER, FDUP, FINVNO) VALUES (?, ?, ?)",
            {job, db::Value(dup), invId});
}

// Uses the same conversion as add, so the text matches the FTIME that was stored.
QString ProductionTestBase::timeOf(int day, const QString& time) {
    return regional::generalDateText(at(kWeek, day, time));
}
