#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace station {

// EMPLOY rows as the employee maintenance windows show them.

inline constexpr int kEmployeeIdWidth = 6;

struct EmployeeRecord {
    QString id;
    QString name;
    QString socialSecurity;
    QString payGroup;
    QString phone;
    bool active = false;
};

// A list line: the id padded to six characters, three blanks, the name.
QString employeeListLine(const QString& id, const QString& name);
// The id of a list line: its first six characters less the padding.
QString employeeIdOfLine(const QString& line);
// One line per EMPLOY row, in the order the database returns them.
QStringList employeeListLines(db::Database& database);
// The first row, by name, whose FID equals the id; nothing when none does.
std::optional<EmployeeRecord> loadEmployee(db::Database& database, const QString& id);
// How many rows hold exactly the text in the field (FID or FNAME), letter
// case counting.
int employeeFieldMatches(db::Database& database, const QString& field, const QString& text);

}  // namespace station
