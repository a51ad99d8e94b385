/*
 * Shared helpers for padding text, null defaults, typed field values, quoting, job keys, week and
 * month boundaries, and reading a query's first column into a list. They keep no state of their
 * own; weekStartDate reads the program's firstWeekDay value.
 */
#include "core/MainClasses.h"

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"

QString padText(const QString& text, int width) {
    // Longer text is returned whole, never cut to the width.
    if (text.size() >= width) return text;
    return text + QString(width - text.size(), QLatin1Char(' '));
}

db::Value nullToDefault(const db::Value& value, const db::Value& defaultValue) {
    return value.isNull() ? defaultValue : value;
}

QStringList firstColumnTexts(db::Database& database, const QString& sql, const db::Params& params,
                             const QString& missing) {
    db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot, params);
    QStringList texts;
    for (; !rows.eof(); rows.moveNext()) {
        const db::Value value = rows.field(0);
        // Each NULL in the first column reads as `missing`, so the list keeps one entry per row.
        texts << (value.isNull() ? missing : value.toString());
    }
    rows.close();
    return texts;
}

db::Value toFieldValue(const db::Value& value, const QString& typeName) {
    // Empty and null values, and an empty text, all become a NULL field value before any type is
    // looked at.
    if (value.isEmpty() || value.isNull()) return db::Value::null();
    const bool isText = value.kind() == db::Value::Kind::Text;
    if (isText && value.toString().isEmpty()) return db::Value::null();

    // Texts are read in the user's regional format; other values convert as
    // the engine converts them.
    if (typeName == "Byte")
        return isText ? db::Value::fromByte(regional::toByte(value.toString()))
                      : value.convertTo(db::FieldType::Byte);
    if (typeName == "Double")
        return isText ? db::Value::fromDouble(regional::toDouble(value.toString()))
                      : value.convertTo(db::FieldType::Double);
    if (typeName == "Date")
        return isText ? db::Value::fromDate(regional::toDate(value.toString()))
                      : value.convertTo(db::FieldType::Date);
    if (typeName == "Long")
        return isText ? db::Value::fromLong(regional::toLong(value.toString()))
                      : value.convertTo(db::FieldType::Long);
    if (typeName == "Integer")
        return isText ? db::Value::fromInteger(regional::toInteger(value.toString()))
                      : value.convertTo(db::FieldType::Integer);
    if (typeName == "Currency")
        return isText ? db::Value::fromCurrency(regional::toCurrency(value.toString()))
                      : value.convertTo(db::FieldType::Currency);
    // A type name not listed, or spelled in another case, returns the value unchanged.
    return value;
}

bool checkNoQuote(const QString& text, const QString& what) {
    if (!text.contains('\'')) return true;
    // Returns false after showing the message, so a caller can stop at once.
    ui::msgBox("The " + what + " cannot contain a  '  in the name.");
    return false;
}

QString sqlQuote(QString& text) {
    // The argument itself is changed as well as returned; "O'Neil" becomes "O''Neil".
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return text;
}

QString jobKey(const QString& job) {
    qsizetype end = job.size();
    while (end > 0 && job.at(end - 1) == QLatin1Char(' ')) --end;
    QString key = job.left(end);
    for (QChar& c : key)
        if (c.unicode() < 128) c = c.toUpper();
    return key;
}

QDateTime weekStartDate(const QDateTime& date) {
    QDateTime result = date;
    // Qt counts Monday = 1 .. Sunday = 7; the system counts Sunday = 1.
    for (int step = 0; step < 6 && result.date().dayOfWeek() % 7 + 1 != firstWeekDay; ++step)
        result = result.addDays(-1);
    return result;
}

QDateTime monthEndDate(const QDateTime& date) {
    const QDate day = date.date();
    QDateTime result = date;
    // Only the date moves to the month's last day; the time of day stays as given.
    result.setDate(QDate(day.year(), day.month(), day.daysInMonth()));
    return result;
}
