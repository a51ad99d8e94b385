#pragma once

#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>

#include "platform/db/Value.h"

// Numbers and dates as the user types and reads them, and the display texts
// of stored values: the regional format of
// the user's locale (QLocale()). Conversions throw db::DbError
// kErrTypeMismatch for a text that is no number or date and kErrOverflow for a
// number outside the target type's range.
//
// Numbers: blanks around the text, a leading sign, the regional decimal
// separator, regional thousands separators between digits of the whole part,
// the regional currency symbol before or after the number, and an exponent
// ("1.5E3") except in a whole number. Whole-number types round a fraction
// half to even.
//
// Dates and times: a date of three numbers in the regional order (month, day,
// year for en_US; day, month, year for de_DE) separated by "/", "-", "." or
// the regional date separator; a year of four digits first reads as
// year-month-day; two numbers are month and day (regional order) of the
// current year (the wall clock's, ui::today); two-digit years 00-29 are
// 2000-2029, 30-99 are 1930-1999. When the regional order gives no valid
// date, day and month are tried the other way round. A time of hours and minutes, optionally
// seconds, separated by ":" (or the regional time separator), on the 24-hour clock or followed by
// the regional or English morning/afternoon designator ("2:05 PM", "2 PM"). Date and time may stand
// together in either order, separated by blanks. A text with only a date has the time 00:00:00; one
// with only a time has the date 12/30/1899 (day 0).
namespace regional {

double toDouble(const QString& text);
float toSingle(const QString& text);
std::uint8_t toByte(const QString& text);
std::int16_t toInteger(const QString& text);
std::int32_t toLong(const QString& text);
db::Currency toCurrency(const QString& text);
db::Date toDate(const QString& text);

// The same without an exception, where a text that reads as no value (no
// number or date, or out of the type's range) is a case the caller handles:
// nothing then. A db::DbError caught around work then always means that the
// database failed.
//
//     const std::optional<double> quantity = regional::tryToDouble(box->text());
//     if (!quantity || *quantity <= 0) return refuse();
std::optional<double> tryToDouble(const QString& text);
std::optional<float> tryToSingle(const QString& text);
std::optional<std::uint8_t> tryToByte(const QString& text);
std::optional<std::int16_t> tryToInteger(const QString& text);
std::optional<std::int32_t> tryToLong(const QString& text);
std::optional<db::Currency> tryToCurrency(const QString& text);
std::optional<db::Date> tryToDate(const QString& text);

// The default text form of a number: regional decimal separator, no
// thousands separators, no trailing zeros; exponent form for very large or
// small values (15 significant digits for Double, 7 for Single).
QString numberText(double value);
QString numberText(float value);
QString numberText(db::Currency value);
QString numberText(std::int64_t value);

// How a formatted number rounds a half in its last place shown. A Double
// is taken at the 15 significant digits it shows, so 2.675 is a half.
enum class Rounding {
    HalfAwayFromZero,  // the formats' own: 2.5 gives 3, -0.125 gives -0.13
    HalfToEven,        // where a report says so: 2.5 gives 2, 3.5 gives 4
};

// The named number formats of the user's locale. A value that shows as zero
// shows without a sign; halves round away from zero.
enum class NumberFormat {
    Standard,  // "#,##0.00": thousands separators and two decimals: "1,234.50"
    Currency,  // the locale's currency form: "$1,234.50" in en_US; read back
               // with toCurrency, the one way to round an amount to what the
               // currency shows; an amount beyond Currency's range (or no
               // number) throws FigureOverflow
    Fixed,     // "#0.00": two decimals, no thousands separators: "1234.50"
};
QString formatNumber(double value, NumberFormat format);

// Formats a number with a digit picture, in the user's decimal and
// thousands separators: "0" a digit always shown, "#" a digit shown only
// when significant (so "###.#0" shows 0.5 as ".50" and "###,###" shows 0 as
// the empty text), "," between the digits of the whole part thousands
// separators, "." the decimal point, "\x" or "text" in double quotes shown
// as it stands; any other character is shown as it stands ("$##,##0.00",
// "#,##0.0 \mi\nu\t\e\s" shows 1234.5 as "1,234.5 minutes"). Literal
// text stands before or after the number; a negative number that does not
// show as zero has the minus sign in front of it all.
QString formatNumber(double value, const QString& picture,
                     Rounding rounding = Rounding::HalfAwayFromZero);

// Formats a date with the tokens "mmmm" (the locale's month name), "mm",
// "ddd" (the locale's short day name), "dd", "yyyy", "hh", "nn", "ss",
// "AMPM" (12-hour clock with the regional designator) and "am/pm" (12-hour
// clock with a lower-case "am" or "pm" in any locale); "/" and ":" stand for
// the regional date and time separators; anything else is copied:
// "mmmm dd, yyyy" is "January 05, 2026" in en_US, "ddd mm/dd hh:nn:ss" is
// "Mon 01/05 14:07:09".
QString formatDate(db::Date date, const QString& pattern);

// The whole minutes from one time to another, as the clock's minute hand
// counts them: the seconds of both are dropped before subtracting, so
// 08:00:59 to 08:01:00 is one minute and 08:00:00 to 08:00:59 none.
std::int64_t minutesBetween(db::Date from, db::Date to);

// The pattern of a date as the user reads and types it: the regional order
// of day, month and year with a four-digit year ("mm/dd/yyyy" in en_US,
// "dd/mm/yyyy" where the day comes first, "yyyy/mm/dd" where the year does).
// toDate reads a text of this pattern back as the same date.
QString shortDatePattern();

// The display texts of stored values in lists, grids and reports.

// A date in the regional short form (order of day, month and year as the
// locale writes them, four-digit year); the time of day is left out.
QString shortDateText(db::Date date);

// A date and time in the computer's general form: the short date and the
// long time; the date alone at midnight, the time alone on day 0. Empty for
// a missing value.
QString generalDateText(const db::Value& value);

// A number as the sign place shows it: a blank before a non-negative value,
// the minus sign before a negative one; " 0" when missing. Always with a
// point as decimal separator, whatever the locale.
QString signedNumberText(const db::Value& value);

// A whole number with the regional thousands separators ("#,##0"); empty
// when missing.
QString groupedCountText(const db::Value& value);

// "True" or "False"; a missing flag reads "False".
QString flagText(const db::Value& value);

// A text field as stored; empty when missing.
QString plainText(const db::Value& value);

// A stored value as an entry box shows it for editing: a number in its
// default text form (numberText; a currency amount 12.5, not 12.50), a date
// in the general form, a text as stored; `empty` when missing.
QString entryText(const db::Value& value, const QString& empty = {});

// Date and time of day of a day count (negative days as the engine keeps them:
// the fraction counts forward from midnight of the whole day).
QDateTime toDateTime(db::Date date);
db::Date fromDateTime(const QDateTime& dateTime);

}  // namespace regional
