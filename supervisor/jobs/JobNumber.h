#pragma once

#include <optional>

#include <QString>

class QLineEdit;

namespace db {
class Database;
}

namespace supervisor {

// The one rule of a job number a window gives a job (New Job, Change Job
// Number).

// The characters the number's box takes: what the job's field holds.
constexpr int kJobNumberLength = 10;

// A typed job number as the job takes it: without the blanks around it, in
// capitals.
QString jobNumberText(const QString& typed);

// The number typed in `box`, as jobNumberText makes it and the box then
// shows it; nothing, after the message, when it is empty ("Please enter "
// and `what`) or holds an apostrophe ("The job number cannot contain a  '
// in the name.").
std::optional<QString> typedJobNumber(QLineEdit* box, const QString& what);

// Whether a job of the file uses the number; letter case and trailing
// blanks do not count.
bool jobNumberUsed(db::Database& database, const QString& number);

}  // namespace supervisor
