#include "platform/db/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/db/DbError.h"

namespace db {

namespace {

// Day 0 of Date day counts; day 1.5 is noon of the following day.
const QDate kEpoch(1899, 12, 30);
// Currency keeps ten-thousandths in an int64, so this is the int64 limit divided by 10000.
constexpr double kMaxCurrency = 922337203685477.5807;

[[noreturn]] void throwMismatch() {
    throw DbError(kErrTypeMismatch, QStringLiteral("Type mismatch"));
}
[[noreturn]] void throwOverflow() { throw DbError(kErrOverflow, QStringLiteral("Overflow")); }

// Whole types round a fraction half to even, as the original engine did.
std::int64_t roundWhole(double value, double low, double high) {
    // NaN fails both comparisons below, so it must be caught first.
    if (std::isnan(value)) throwOverflow();
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4. The range is checked after
    // rounding, so 255.4 passes as a Byte while 255.5 becomes 256 and overflows.
    const double rounded = std::nearbyint(value);
    if (rounded < low || rounded > high) throwOverflow();
    return static_cast<std::int64_t>(rounded);
}

// A number read from text in the C locale; blanks around it are allowed.
bool parseNumber(const QString& text, double& out) {
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty()) return false;
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // from_chars takes a minus sign but no plus, so a single plus is skipped.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // A number too large for a double, such as "1e999", is an overflow rather than a mismatch.
    if (ec == std::errc::result_out_of_range) throwOverflow();
    // The whole text must be read, so "12abc" fails; from_chars also reads inf and nan, which
    // isfinite refuses.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

QString formatDouble(double value, int precision) {
    // -0.0 also compares equal to zero, so it prints as 0.
    if (value == 0.0) return QStringLiteral("0");
    // 'g' keeps 7 significant digits for Single and 15 for Double, so 0.1f prints as 0.1.
    QString text = QString::number(value, 'g', precision);
    return text;
}

// Units -12345 give -1.2345, 50000 give 5, and 12000 give 1.2, because trailing zeros of the
// fraction are dropped.
QString formatCurrency(std::int64_t units) {
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    QString text = QString::number(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

}  // namespace

// --- Currency, Date -------------------------------------------------------

Currency Currency::fromDouble(double value) {
    // NaN, infinities and amounts past kMaxCurrency overflow.
    if (!std::isfinite(value) || std::fabs(value) > kMaxCurrency) throwOverflow();
    // Near the limit the scaled double may round past what 64 bits hold.
    const double scaled = std::nearbyint(value * 10000.0);
    // The bounds of an int64.
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) throwOverflow();
    return Currency{static_cast<std::int64_t>(scaled)};
}

namespace {

// Day count and time of day without going through a local QDateTime, which
// would look the time zone up on every call.
double daysOf(std::int64_t daysFromEpoch, int seconds) {
    // 2 days plus 6 hours give 2.25, while -1 day plus 6 hours gives -1.25.
    const double day = static_cast<double>(daysFromEpoch);
    const double fraction = seconds / 86400.0;
    // Before the epoch the fraction still counts forward from midnight.
    return day < 0 ? day - fraction : day + fraction;
}

double daysOf(const QDate& date, int seconds) { return daysOf(kEpoch.daysTo(date), seconds); }

// Truncating toward zero and taking the absolute fraction undo daysOf: -1.25 gives day -1 and
// 21600 seconds.
void split(double days, QDate& date, int& seconds) {
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    // The time is rounded to whole seconds.
    qint64 secs = std::llround(fraction * 86400.0);
    qint64 dayCount = static_cast<qint64>(whole);
    if (secs >= 86400) {
        // The time of day rounded up to midnight: the next calendar day, also
        // before the epoch, where -1.99999 is the end of 29 December 1899.
        secs -= 86400;
        dayCount += 1;
    }
    date = kEpoch.addDays(dayCount);
    seconds = static_cast<int>(secs);
}

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar, as
// QDate counts them, without QDate's checks and conversions: a stored date is
// read on every row that asks for one.
constexpr std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are shifted to start in March so that a leap day comes last, and y - 399 makes the
    // division round down for negative years.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Days since 1 March: March 1 gives 0, and January 1 (month 10 of the shifted year) gives (153
    // * 10 + 2) / 5 = 306.
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// Computed at compile time; subtracting it turns a 1970-based count into a Date day count.
constexpr std::int64_t kEpochDays = daysFromCivil(1899, 12, 30);

// month must be 1 to 12; fromIso checks that before the call.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Exactly count ASCII digits, with no sign.
bool digits(const char* text, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

Date Date::fromDate(const QDate& date) { return Date{daysOf(date, 0)}; }

Date Date::fromDateTime(const QDateTime& dateTime) {
    const QTime time = dateTime.time();
    // Milliseconds are dropped.
    return Date{daysOf(dateTime.date(), time.hour() * 3600 + time.minute() * 60 + time.second())};
}

QDateTime Date::toDateTime() const {
    QDate date;
    int seconds = 0;
    split(days, date, seconds);
    // split keeps seconds below 86400, so addSecs never wraps past midnight.
    return QDateTime(date, QTime(0, 0).addSecs(seconds));
}

QString Date::toIso() const {
    char buffer[20];
    // The buffer holds 19 characters plus the NUL that snprintf writes.
    const int length = toIso(buffer);
    return QString::fromLatin1(buffer, length);
}

bool Date::fromIso(const QString& text, Date& out) {
    const QString trimmed = text.trimmed();
    const int n = trimmed.size();
    // Only a date (10 characters) or a date and time (19 characters) is accepted, after trimming.
    if (n != 10 && n != 19) return false;
    char b[20];
    for (int i = 0; i < n; ++i) {
        const char16_t c = trimmed.at(i).unicode();
        // Non-ASCII text is refused, so each character fits in one byte of the buffer.
        if (c > 127) return false;
        b[i] = static_cast<char>(c);
    }
    return fromIso(b, n, out);
}

// YYYY-MM-DD, optionally followed by a space or T and HH:MM:SS. Each position is checked in place,
// so the buffer needs no NUL.
bool Date::fromIso(const char* b, int n, Date& out) {
    if (n != 10 && n != 19) return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(b, 4, y) || b[4] != '-' || !digits(b + 5, 2, mo) || b[7] != '-' ||
        !digits(b + 8, 2, d))
        return false;
    if (n == 19 && ((b[10] != ' ' && b[10] != 'T') || !digits(b + 11, 2, h) || b[13] != ':' ||
                    !digits(b + 14, 2, mi) || b[16] != ':' || !digits(b + 17, 2, s)))
        return false;
    // Four digits give years 0 to 9999, of which the calendar has no year 0.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59)
        return false;
    // daysFromCivil counts from 1970, and subtracting kEpochDays moves the count to kEpoch.
    out = Date{daysOf(daysFromCivil(y, mo, d) - kEpochDays, h * 3600 + mi * 60 + s)};
    return true;
}

int Date::toIso(char* buffer) const {
    QDate date;
    int seconds = 0;
    split(days, date, seconds);
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // 45296 seconds give 45296 / 3600 = 12 hours, 45296 / 60 % 60 = 34 minutes and 45296 % 60 = 56
    // seconds.
    const int length = std::snprintf(buffer, 20, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d,
                                     seconds / 3600, seconds / 60 % 60, seconds % 60);
    // A day count beyond year 9999 must not let a reader run past the buffer.
    return std::clamp(length, 0, 19);
}

// --- Value ----------------------------------------------------------------

Value::Value(const QString& text) : m_kind(Kind::Text), m_text(text) {}
// The C string is read as UTF-8.
Value::Value(const char* text) : m_kind(Kind::Text), m_text(QString::fromUtf8(text)) {}

Value Value::null() {
    Value v;
    v.m_kind = Kind::Null;
    return v;
}

Value Value::fromText(const QString& text) { return Value(text); }

Value Value::fromBool(bool value) {
    Value v;
    v.m_kind = Kind::Bool;
    v.m_num.b = value;
    return v;
}

Value Value::fromByte(std::uint8_t value) {
    Value v;
    v.m_kind = Kind::Byte;
    // All whole kinds share m_num.i. The parameter types keep each kind within its range.
    v.m_num.i = value;
    return v;
}

Value Value::fromInteger(std::int16_t value) {
    Value v;
    v.m_kind = Kind::Integer;
    v.m_num.i = value;
    return v;
}

Value Value::fromLong(std::int32_t value) {
    Value v;
    v.m_kind = Kind::Long;
    v.m_num.i = value;
    return v;
}

Value Value::fromCurrency(Currency value) {
    Value v;
    v.m_kind = Kind::Currency;
    v.m_num.i = value.units;
    return v;
}

Value Value::fromSingle(float value) {
    Value v;
    v.m_kind = Kind::Single;
    v.m_num.d = value;
    return v;
}

Value Value::fromDouble(double value) {
    Value v;
    v.m_kind = Kind::Double;
    v.m_num.d = value;
    return v;
}

Value Value::fromDate(Date value) {
    Value v;
    v.m_kind = Kind::Date;
    v.m_num.d = value.days;
    return v;
}

Value Value::fromDateTime(const QDateTime& value) { return fromDate(Date::fromDateTime(value)); }

// Date is not numeric, so operator== compares a date only with another date.
bool Value::isNumeric() const {
    switch (m_kind) {
        case Kind::Bool:
        case Kind::Byte:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Currency:
        case Kind::Single:
        case Kind::Double:
            return true;
        default:
            return false;
    }
}

QStringView Value::textView() const {
    // Other kinds give an empty view without converting anything; the view points into this
    // Value's own string.
    return m_kind == Kind::Text ? QStringView(m_text) : QStringView();
}

QString Value::toString() const {
    switch (m_kind) {
        case Kind::Empty:
        case Kind::Null:
            return QString();
        case Kind::Text:
            return m_text;
        case Kind::Bool:
            return m_num.b ? QStringLiteral("True") : QStringLiteral("False");
        case Kind::Byte:
        case Kind::Integer:
        case Kind::Long:
            return QString::number(m_num.i);
        case Kind::Currency:
            return formatCurrency(m_num.i);
        case Kind::Single:
            // The value is narrowed to float first, so the 7 digits show the float's own value.
            return formatDouble(static_cast<float>(m_num.d), 7);
        case Kind::Double:
            return formatDouble(m_num.d, 15);
        case Kind::Date: {
            const Date date{m_num.d};
            const QString iso = date.toIso();
            // A date with no time of day shows only YYYY-MM-DD.
            return date.days == std::trunc(date.days) ? iso.left(10) : iso;
        }
    }
    return QString();
}

double Value::toDouble() const {
    switch (m_kind) {
        case Kind::Empty:
        case Kind::Null:
            // throwMismatch never returns, so no case falls through.
            throwMismatch();
        case Kind::Text: {
            double number = 0.0;
            // Text is tried as a number, then as an ISO date giving its day count, then as True or
            // False: "12" gives 12 and "true" gives -1.
            if (parseNumber(m_text, number)) return number;
            Date date;
            if (Date::fromIso(m_text, date)) return date.days;
            if (m_text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1.0;
            if (m_text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0.0;
            throwMismatch();
        }
        case Kind::Bool:
            // True is -1, the integer with all bits set.
            return m_num.b ? -1.0 : 0.0;
        case Kind::Byte:
        case Kind::Integer:
        case Kind::Long:
            return static_cast<double>(m_num.i);
        case Kind::Currency:
            return static_cast<double>(m_num.i) / 10000.0;
        case Kind::Single:
        case Kind::Double:
        case Kind::Date:
            return m_num.d;
    }
    throwMismatch();
}

bool Value::toBool() const {
    if (m_kind == Kind::Bool) return m_num.b;
    if (m_kind == Kind::Currency || m_kind == Kind::Byte || m_kind == Kind::Integer ||
        m_kind == Kind::Long)
        return m_num.i != 0;
    return toDouble() != 0.0;
}

std::uint8_t Value::toByte() const {
    if (m_kind == Kind::Byte) return static_cast<std::uint8_t>(m_num.i);
    // A Long of 300 overflows in roundWhole instead of wrapping.
    return static_cast<std::uint8_t>(roundWhole(toDouble(), 0, 255));
}

std::int16_t Value::toInteger() const {
    // Byte and Integer values always fit, so they need no check.
    if (m_kind == Kind::Integer || m_kind == Kind::Byte) return static_cast<std::int16_t>(m_num.i);
    return static_cast<std::int16_t>(roundWhole(toDouble(), -32768, 32767));
}

std::int32_t Value::toLong() const {
    if (m_kind == Kind::Long || m_kind == Kind::Integer || m_kind == Kind::Byte)
        return static_cast<std::int32_t>(m_num.i);
    return static_cast<std::int32_t>(roundWhole(toDouble(), -2147483648.0, 2147483647.0));
}

Currency Value::toCurrency() const {
    switch (m_kind) {
        case Kind::Currency:
            return Currency{m_num.i};
        case Kind::Byte:
        case Kind::Integer:
        case Kind::Long:
            // Whole kinds are scaled without doubles; a Long times 10000 fits in 64 bits.
            return Currency{m_num.i * 10000};
        default:
            return Currency::fromDouble(toDouble());
    }
}

float Value::toSingle() const {
    const double value = toDouble();
    // A value past float's largest overflows; one within range is rounded to float precision
    // without error.
    if (std::fabs(value) > std::numeric_limits<float>::max()) throwOverflow();
    return static_cast<float>(value);
}

Date Value::toDate() const {
    if (m_kind == Kind::Date) return Date{m_num.d};
    if (m_kind == Kind::Text) {
        Date date;
        // ISO text comes first. Number text goes through Double, so the range check below applies
        // to it.
        if (Date::fromIso(m_text, date)) return date;
        double number = 0.0;
        if (!parseNumber(m_text, number)) throwMismatch();
        return Value::fromDouble(number).toDate();
    }
    const double days = toDouble();
    // The engine's date range: years 100 to 9999.
    if (days < -657434.0 || days >= 2958466.0) throwOverflow();
    return Date{days};
}

QDateTime Value::toDateTime() const { return toDate().toDateTime(); }

Value Value::convertTo(FieldType type) const {
    // Empty and Null become Null for every target type.
    if (m_kind == Kind::Empty || m_kind == Kind::Null) return null();
    switch (type) {
        case FieldType::Bool:
            return fromBool(toBool());
        case FieldType::Byte:
            return fromByte(toByte());
        case FieldType::Integer:
            return fromInteger(toInteger());
        case FieldType::Long:
            return fromLong(toLong());
        case FieldType::Currency:
            return fromCurrency(toCurrency());
        case FieldType::Single:
            return fromSingle(toSingle());
        case FieldType::Double:
            return fromDouble(toDouble());
        case FieldType::Date:
            return fromDate(toDate());
        case FieldType::Text:
        case FieldType::Memo:
            // Text and Memo take toString's form, so True becomes "True" and Currency units 12000
            // become "1.2".
            return fromText(toString());
    }
    // Reached only by a FieldType outside the enumerators.
    return *this;
}

bool operator==(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    // Text equals only Text with the same string, compared with case, so "1" never equals the
    // number 1.
    if (a.m_kind == Kind::Text || b.m_kind == Kind::Text)
        return a.m_kind == b.m_kind && a.m_text == b.m_text;
    if (a.isNumeric() && b.isNumeric()) {
        if (a.m_kind == Kind::Bool || b.m_kind == Kind::Bool) {
            // Bool against another number compares numerically, so True equals an Integer -1 but
            // not 1.
            if (a.m_kind != b.m_kind) return a.toDouble() == b.toDouble();
            return a.m_num.b == b.m_num.b;
        }
        // Two Currency values compare exact units, without rounding through double.
        if (a.m_kind == Kind::Currency && b.m_kind == Kind::Currency) return a.m_num.i == b.m_num.i;
        return a.toDouble() == b.toDouble();
    }
    // Date equals only Date, and Null is unequal to Empty; two Nulls or two Empties are equal.
    if (a.m_kind != b.m_kind) return false;
    if (a.m_kind == Kind::Date) return a.m_num.d == b.m_num.d;
    return true;  // Empty, Null
}

}  // namespace db
