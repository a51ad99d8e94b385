/*
 * Turns database values into the text of the station views' cells, one string per value. The date
 * and time patterns are built from the current QLocale on each call and passed to
 * regional::formatDate.
 */
#include "station/views/ViewText.h"

#include <cmath>

#include <QLocale>

#include "core/Regional.h"

namespace views {

namespace {

// The short date pattern in the order the locale writes day, month and year.
QString shortDatePattern() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Only the first position of each letter counts: "dd.MM.yyyy" has d at 0 and M at 3 and gives
    // dd/mm/yyyy, while "yyyy-MM-dd" gives yyyy/mm/dd.
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    // A format that lacks any of the three parts falls back to month, day, year.
    if (day < 0 || month < 0 || year < 0) return QStringLiteral("mm/dd/yyyy");
    if (year < month && year < day) return QStringLiteral("yyyy/mm/dd");
    return day < month ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
}

QString longTimePattern() {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    // An AM/PM marker in the locale's long time format, in either case, adds AMPM to the pattern.
    return format.contains(QLatin1String("ap"), Qt::CaseInsensitive)
               ? QStringLiteral("hh:nn:ss AMPM")
               : QStringLiteral("hh:nn:ss");
}

}  // namespace

QString generalDateText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return {};
    const db::Date date = value.toDate();
    // The time is the fraction of the day count: 0.25 has a whole part of 0 and is written as time
    // alone, while a whole number of days is written as date alone.
    const double whole = std::trunc(date.days);
    const bool hasTime = date.days != whole;
    if (!hasTime) return regional::formatDate(date, shortDatePattern());
    if (whole == 0) return regional::formatDate(date, longTimePattern());
    return regional::formatDate(date, shortDatePattern() + " " + longTimePattern());
}

QString signedNumberText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return QStringLiteral(" 0");
    QString text;
    switch (value.kind()) {
        case db::Value::Kind::Byte:
        case db::Value::Kind::Integer:
        case db::Value::Kind::Long:
        case db::Value::Kind::Bool:
            text = QString::number(value.toLong());
            break;
        case db::Value::Kind::Single:
            text = QString::number(static_cast<double>(value.toSingle()), 'G', 7);
            break;
        default:
            text = QString::number(value.toDouble(), 'G', 15);
            break;
    }
    // QString::number writes the minus sign itself, so only non-negative values need the blank.
    return value.toDouble() < 0 ? text : QStringLiteral(" ") + text;
}

QString groupedCountText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return {};
    // The value is rounded to a whole number first, with halves away from zero: 2.5 becomes 3 and
    // 1234.4 becomes 1234 before grouping.
    return QLocale().toString(static_cast<qlonglong>(std::llround(value.toDouble())));
}

QString flagText(const db::Value& value) {
    const bool on = !value.isNull() && !value.isEmpty() && value.toBool();
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString plainText(const db::Value& value) { return value.toString(); }

}  // namespace views
