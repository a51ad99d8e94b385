#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QDate>
#include <QHash>
#include <QString>

#include "platform/db/Value.h"

// What the two hours reports read: the punches of one week in employee and
// time order, and the employees' names.
namespace supervisor {

inline constexpr const char* kClockIn = "Clock In";
inline constexpr const char* kClockOut = "Clock Out";

// What both reports say of a week without punches (of the employee chosen).
inline constexpr const char* kNoWeekPunches = "No punches available for selected employees";

// One punch of the week. Texts that are Null read as empty.
struct WeekPunch {
    QString employee;     // FEMPLOYEE
    QString inOut;        // FINOUT as stored: "Clock In", "Clock Out" or another text
    db::Date time;        // FTIME
    QString job;          // FJOB
    QString description;  // FJOBBABBLE
};

// The punches from midnight of `week` up to, not including, midnight seven
// days later, by employee, then time (punches of one second as written);
// only the employee's when one is given. The range and the id are bound.
std::vector<WeekPunch> weekPunches(QDate week, const std::optional<QString>& employee = {});

// Whether two ids (employee ids, job numbers) are the same as the engine
// compares them: ASCII letters in either case, trailing blanks left out.
// Punches without an employee are one employee of their own.
bool sameId(const QString& a, const QString& b);

// The employee block that starts at `from`: the position after its last
// punch (the first of another employee, or the end).
std::size_t blockEnd(const std::vector<WeekPunch>& punches, std::size_t from);

// The title of a week's report: "<report> for the Week of January 04, 2026".
QString weekTitle(const QString& report, QDate week);

// The employees' names, read once from EMPLOY.
class EmployeeNames {
public:
    static EmployeeNames read();

    // The line that names an employee's punches: FNAME of the first EMPLOY
    // row with the id; the id itself when there is none or its name is Null;
    // empty for punches without an employee.
    QString nameLine(const QString& employee) const;

private:
    QHash<QString, db::Value> m_names;  // by id as the engine compares ids
};

}  // namespace supervisor
