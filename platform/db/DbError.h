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
inline constexpr int kErrRowLocked = 3260;          // row held by another workspace/process
inline constexpr int kErrNotADatabase = 3343;       // unrecognized database format
inline constexpr int kErrGeneral = 3146;            // any other engine failure
inline constexpr int kErrTableExists = 3010;        // createTable of a name already used
inline constexpr int kErrNotEditing = 3020;         // setField/update without edit/addNew
inline constexpr int kErrReadOnly = 3027;           // snapshot, or a query that cannot be updated
inline constexpr int kErrInvalidPath = 3044;        // the folder of a path does not exist
inline constexpr int kErrNoSuchTable = 3078;        // SQL names an unknown table
inline constexpr int kErrFieldNotUpdatable = 3164;  // an expression or auto-increment field
inline constexpr int kErrFileBusy = 3218;           // the file stayed busy past the busy timeout
inline constexpr int kErrNoSuchField = 3265;        // a field name not in the record set
inline constexpr int kErrObjectClosed = 3420;       // the database or record set was closed
inline constexpr int kErrHardLinked = 3051;         // a database file with more than one name

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()),
          m_number(number),
          m_description(description) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

}  // namespace db
