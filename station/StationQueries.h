#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

// Queries of the station windows over the process-wide database (mainDb).
namespace station {

inline constexpr int kEmployeeNameWidth = 60;

struct EmployeeRow {
    QString id;
    QString name;
};

// One open punch ("Clock In" with FCLEARED false) of an employee.
struct OpenPunch {
    QString job;
    std::int16_t station = 0;
    QString stationType;
};

// Active employees ordered by name.
std::vector<EmployeeRow> activeEmployees();
// Every work description ordered by text (a missing one as empty text).
QStringList workDescriptions();
// Job numbers with at least one unfinished split, each once, ascending.
QStringList unfinishedJobNumbers();
// The employee's open punches, oldest first.
std::vector<OpenPunch> openPunchesOf(const QString& employeeId);

// The employee list entry: the name padded to 60 characters, then the id.
QString employeeEntry(const QString& name, const QString& id);
QString employeeIdOf(const QString& entry);
QString employeeNameOf(const QString& entry);

}  // namespace station
