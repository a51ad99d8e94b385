#pragma once

#include <stdexcept>

#include <QString>

namespace db {

// Error numbers that callers rely on by meaning. The rest are reported with
// the calling window's own message.
inline constexpr int kErrTypeMismatch = 13;       // a text that is no number/date
inline constexpr int kErrOverflow = 6;            // a number outside its type's range
inline constexpr int kErrNoCurrentRecord = 3021;  // at BOF/EOF, or a deleted row
inline constexpr int kErrFileNotFound = 3024;     // folder exists, file does not
inline constexpr int kErrFieldTooSmall = 3163;    // text longer than its field
inline constexpr int kErrDatabaseExists = 3204;
inline constexpr int kErrRowLocked = 3260;        // row held by another workspace/process
inline constexpr int kErrNotADatabase = 3343;     // unrecognized database format
inline constexpr int kErrGeneral = 3146;          // any other engine failure

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

}  // namespace db
