/*
 * Reads and writes numbers and dates in the user's regional format, by the rules of the database
 * engine's types. Text becomes a value through normalizedNumber or readDate, giving a Reading; the
 * to* functions turn a failed Reading into an exception and the tryTo* functions turn it into an
 * empty optional. Dates are day counts from kDayZero, with the time of day as the fraction;
 * makeDate and dayAndTime convert in the two directions. Output goes through digit pictures, the
 * locale's currency form or formatDate's pattern letters, and pictures round on the 15 significant
 * digits a double shows.
 */
#include "core/Regional.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include "core/FigureOverflow.h"
#include "platform/db/DbError.h"
#include "platform/ui/Clock.h"

namespace regional {

namespace {

// Day 0 of the stored day count; days before it are negative.
const QDate kDayZero(1899, 12, 30);

// A text read as a value: the value, or why not, as the engine's error
// number (kErrTypeMismatch: no number or date; kErrOverflow: out of range).
template <typename T>
struct Reading {
    T value{};
    int error = 0;
};

constexpr int kMismatch = db::kErrTypeMismatch;
constexpr int kOverflow = db::kErrOverflow;

template <typename T>
T valueOrThrow(const Reading<T>& reading) {
    // Overflow is checked first, so any other nonzero error throws as a type mismatch.
    if (reading.error == kOverflow) throw db::DbError(kOverflow, "Overflow");
    if (reading.error != 0) throw db::DbError(kMismatch, "Type mismatch");
    return reading.value;
}

template <typename T>
std::optional<T> valueIfRead(const Reading<T>& reading) {
    if (reading.error != 0) return std::nullopt;
    return reading.value;
}

// The number text in C form ("-1234.5e3"), or nothing when the text is no
// number in the regional format.
std::optional<QString> normalizedNumber(const QString& text) {
    const QLocale locale;
    QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;

    QString sign;
    // A number in parentheses is negative, as the currency format writes it.
    if (s.size() > 2 && s.startsWith('(') && s.endsWith(')')) {
        s = s.mid(1, s.size() - 2).trimmed();
        sign = "-";
    }
    // Takes one leading sign: '-', '+' or the locale's sign. It does nothing once a sign is set,
    // so "--5" keeps its second '-' and is refused in the digit loop.
    auto takeSign = [&]() {
        if (!sign.isEmpty() || s.isEmpty()) return;
        if (s.startsWith('-') || s.startsWith(locale.negativeSign())) {
            sign = "-";
            s = s.mid(s.startsWith('-') ? 1 : locale.negativeSign().size()).trimmed();
        } else if (s.startsWith('+') || s.startsWith(locale.positiveSign())) {
            sign = "+";
            s = s.mid(s.startsWith('+') ? 1 : locale.positiveSign().size()).trimmed();
        }
    };
    takeSign();
    const QString currency = locale.currencySymbol();
    if (!currency.isEmpty()) {
        if (s.startsWith(currency)) {
            s = s.mid(currency.size()).trimmed();
            // The sign may also follow a leading currency symbol, as in "$-5".
            takeSign();
        } else if (s.endsWith(currency)) {
            s.chop(currency.size());
            s = s.trimmed();
        }
    }
    if (s.isEmpty()) return std::nullopt;

    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // A '+' sign leaves no mark on the output.
    QString out = sign == "-" ? QStringLiteral("-") : QString();
    bool seenPoint = false;
    bool seenDigit = false;
    int i = 0;
    // Each step takes one of these: an ASCII digit, the first decimal point (written as '.'), a
    // group separator that sits between digits before the point, or an exponent that must end the
    // text. Anything else refuses the text.
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            out += c;
            seenDigit = true;
            ++i;
        } else if (!seenPoint && s.mid(i, point.size()) == point) {
            out += '.';
            seenPoint = true;
            i += point.size();
        } else if (!seenPoint && !group.isEmpty() && s.mid(i, group.size()) == group && seenDigit &&
                   i + group.size() < s.size() && s.at(i + group.size()).isDigit()) {
            // Group separators are dropped without checking their spacing, so "1,2,3" reads as 123
            // in a locale that groups with ','.
            i += group.size();
        } else if ((c == 'e' || c == 'E') && seenDigit) {
            ++i;
            QString exponent = "e";
            if (i < s.size() && (s.at(i) == '-' || s.at(i) == '+')) exponent += s.at(i++);
            const int digitsFrom = i;
            while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128)
                exponent += s.at(i++);
            // The exponent needs at least one digit and must be the last thing in the text, so
            // "1e" and "1e5x" are refused.
            if (i == digitsFrom || i != s.size()) return std::nullopt;
            out += exponent;
        } else {
            return std::nullopt;
        }
    }
    // A lone point has no digit and is refused; ".5" passes as ".5", which strtod reads.
    if (!seenDigit) return std::nullopt;
    return out;
}

// A number in the form normalizedNumber gives, or none.
Reading<double> readNormalized(const std::optional<QString>& normal) {
    if (!normal) return {0.0, kMismatch};
    // errno is cleared so that an ERANGE below comes from this strtod call.
    errno = 0;
    const QByteArray bytes = normal->toLatin1();
    char* end = nullptr;
    const double value = std::strtod(bytes.constData(), &end);
    // Only a large out-of-range result counts as overflow. An underflow, such as from "1e-400",
    // sets ERANGE with a tiny result, and strtod's near-zero value is kept.
    if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) > 1.0))
        return {0.0, kOverflow};
    return {value};
}

Reading<double> readDouble(const QString& text) { return readNormalized(normalizedNumber(text)); }

// Switches the floating-point rounding mode to nearest for this call and restores the caller's
// mode afterwards, so 2.5 rounds to 2 and 3.5 to 4.
double roundHalfEven(double value) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

template <typename T>
Reading<T> readWhole(const QString& text) {
    // A count is written in digits: "1e3" is no whole number.
    const auto normal = normalizedNumber(text);
    if (normal && normal->contains('e')) return {T{}, kMismatch};
    const Reading<double> number = readNormalized(normal);
    if (number.error != 0) return {T{}, number.error};
    // Fractions round half to even, so "2.5" reads as 2 and "254.5" as the Byte 254, while "255.5"
    // rounds to 256 and overflows a Byte.
    const double rounded = roundHalfEven(number.value);
    // The bounds are compared with the rounded double, so "-0.4" rounds to -0.0 and reads as 0
    // even for the unsigned Byte.
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max()))
        return {T{}, kOverflow};
    return {static_cast<T>(rounded)};
}

// Order of day, month and year in the regional short date format.
struct DateOrder {
    // Each field's index among the three, 0 to 2; the default order is month, day, year.
    int day = 1, month = 0, year = 2;  // positions
};

DateOrder regionalOrder() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const int d = format.indexOf('d');
    const int m = format.indexOf('M');
    const int y = format.indexOf('y');
    // A format that lacks any of the three fields keeps the month-day-year default.
    if (d < 0 || m < 0 || y < 0) return {};
    DateOrder order;
    // A field's position is the count of other fields that come before it: for "d.M.yyyy" day is
    // 0, month 1 and year 2.
    order.day = (d > m) + (d > y);
    order.month = (m > d) + (m > y);
    order.year = (y > d) + (y > m);
    return order;
}

QChar firstSeparator(const QString& format, QChar fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != '\'') return c;
    return fallback;
}

QChar dateSeparator() { return firstSeparator(QLocale().dateFormat(QLocale::ShortFormat), '/'); }
QChar timeSeparator() { return firstSeparator(QLocale().timeFormat(QLocale::ShortFormat), ':'); }

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit() || c.unicode() >= 128) return false;
    return true;
}

// The pieces between any of the separators, empty ones included.
QStringList splitAtAny(const QString& token, const QString& separators) {
    QStringList parts;
    QString current;
    for (const QChar c : token) {
        if (separators.contains(c)) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

std::optional<QDate> parseDatePart(const QString& token) {
    // '/', '-' and '.' are accepted in addition to the regional separator. Every piece must be
    // ASCII digits, so the empty piece in "1//2" refuses the text.
    const QStringList parts = splitAtAny(token, QString("/-.") + dateSeparator());
    for (const QString& p : parts)
        if (!allDigits(p)) return std::nullopt;

    auto fullYear = [](const QString& y) -> int {
        const int value = y.toInt();
        // One- and two-digit years 0 to 29 fall in the 2000s and 30 to 99 in the 1900s, so "29" is
        // 2029 and "30" is 1930. Three-digit and longer-than-four-digit years give -1.
        if (y.size() <= 2) return value < 30 ? 2000 + value : 1900 + value;
        if (y.size() == 4) return value;
        return -1;
    };
    auto make = [](int y, int m, int d) -> std::optional<QDate> {
        // Years below 100 are refused, which also catches fullYear's -1.
        if (y < 100 || y > 9999) return std::nullopt;
        const QDate date(y, m, d);
        if (!date.isValid()) return std::nullopt;
        return date;
    };

    const DateOrder order = regionalOrder();
    if (parts.size() == 3) {
        // A four-digit first piece is read as year, month, day, whatever the regional order.
        if (parts[0].size() == 4) return make(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
        const int year = fullYear(parts[order.year]);
        if (auto date = make(year, parts[order.month].toInt(), parts[order.day].toInt()))
            return date;
        // When the regional order gives no valid date, day and month are tried swapped: with
        // month-day-year order, "13/1/2024" gives 13 January 2024.
        return make(year, parts[order.day].toInt(), parts[order.month].toInt());
    }
    if (parts.size() == 2) {
        const bool dayFirst = order.day < order.month;
        const int first = parts[0].toInt(), second = parts[1].toInt();
        // Two pieces take the current year from ui::today and follow the same swap rule.
        const int year = ui::today().year();
        const int month = dayFirst ? second : first, day = dayFirst ? first : second;
        if (auto date = make(year, month, day)) return date;
        return make(year, day, month);
    }
    return std::nullopt;
}

// Seconds since midnight, or nothing. `designator`: 0 none, 1 morning, 2 afternoon.
std::optional<int> parseTimePart(const QString& token, int designator) {
    const QStringList parts = splitAtAny(token, QString(":") + timeSeparator());
    // A bare number counts as a time only with AM or PM, as in "5 PM"; more than three pieces is
    // never a time.
    if (parts.size() > 3 || (parts.size() == 1 && designator == 0)) return std::nullopt;
    for (const QString& p : parts)
        if (!allDigits(p) || p.size() > 2) return std::nullopt;
    int hour = parts[0].toInt();
    const int minute = parts.size() > 1 ? parts[1].toInt() : 0;
    const int second = parts.size() > 2 ? parts[2].toInt() : 0;
    if (minute > 59 || second > 59) return std::nullopt;
    if (designator != 0) {
        if (hour > 12) return std::nullopt;
        // With a designator, 12 AM becomes hour 0, 12 PM stays 12, and 5 PM becomes 17.
        if (hour == 12) hour = 0;
        if (designator == 2) hour += 12;
    } else if (hour > 23) {
        return std::nullopt;
    }
    return hour * 3600 + minute * 60 + second;
}

db::Date makeDate(std::optional<QDate> date, int seconds) {
    // The time is a fraction of the day, so 6:00 is 21600 / 86400 = 0.25; a time without a date is
    // that fraction on day 0.
    const double fraction = seconds / 86400.0;
    if (!date) return db::Date{fraction};
    const double whole = static_cast<double>(kDayZero.daysTo(*date));
    // Before day 0 the fraction is subtracted, so the whole part stays the day and the sign covers
    // the time too: 6:00 on 29 December 1899 is -1 - 0.25 = -1.25.
    return db::Date{whole < 0 ? whole - fraction : whole + fraction};
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString longTimePattern() {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Any long time format with an AM/PM field selects the twelve-hour pattern, written in
    // formatDate's letters.
    return format.contains(QLatin1String("ap"), Qt::CaseInsensitive)
               ? QStringLiteral("hh:nn:ss AMPM")
               : QStringLiteral("hh:nn:ss");
}

// |value| in decimal digits, rounded to `decimals` places: the whole part
// without leading zeros (empty for 0) and exactly `decimals` fraction digits.
struct Digits {
    QString whole;
    QString fraction;
    bool isZero() const {
        return whole.isEmpty() &&
               std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == '0'; });
    }
};

Digits roundedDigits(double value, int decimals, Rounding rounding) {
    // The 15 significant digits a Double shows: 2.675 is a half there.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf('e');
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    // For 2.675 the text is "2.67500000000000e+00", so digits becomes "267500000000000" and point
    // is 1, the count of whole digits.
    qsizetype point = scientific.mid(e + 1).toInt() + 1;  // digits before the point
    if (point < 0) {
        // For 0.005 point is -2, so two zeros go in front and the digits after the point read
        // "00500…".
        digits.prepend(QString(-point, '0'));
        point = 0;
    }
    if (point > digits.size()) digits.append(QString(point - digits.size(), '0'));
    // kept holds the point whole digits plus decimals fraction digits; the first dropped digit and
    // any digits after it decide the rounding.
    const qsizetype keep = point + decimals;
    QString kept = digits.left(keep);
    if (kept.size() < keep) kept.append(QString(keep - kept.size(), '0'));
    const QString rest = digits.mid(keep);
    bool up = false;
    if (!rest.isEmpty()) {
        const int next = rest.at(0).unicode() - '0';
        const bool beyond =
            std::any_of(rest.begin() + 1, rest.end(), [](QChar c) { return c != '0'; });
        const bool odd = !kept.isEmpty() && (kept.back().unicode() - '0') % 2 == 1;
        // Half-away rounds up when the first dropped digit is 5 or more. Half-even rounds up past
        // a half, or on an exact half when the last kept digit is odd. So 2.675 to two places is
        // 2.68 either way, while 2.665 gives 2.67 or 2.66.
        up = rounding == Rounding::HalfAwayFromZero ? next >= 5
                                                    : next > 5 || (next == 5 && (beyond || odd));
    }
    if (up) {
        qsizetype i = kept.size() - 1;
        // A carry turns trailing 9s into 0s and may add a digit in front: 9.995 to two places
        // turns "999" into "1000", which gives 10.00.
        for (; i >= 0 && kept.at(i) == '9'; --i) kept[i] = '0';
        if (i < 0)
            kept.prepend('1');
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    Digits out;
    out.whole = kept.left(kept.size() - decimals);
    while (out.whole.startsWith('0')) out.whole.remove(0, 1);
    out.fraction = kept.right(decimals);
    return out;
}

// A digit picture read once: the literal text around the number, the
// places of the whole part and of the fraction.
struct Picture {
    QString prefix;
    QString suffix;
    int wholeZeros = 0;    // "0" places of the whole part: digits always shown
    bool grouped = false;  // "," in the whole part
    bool hasPoint = false;
    QString fraction;  // the places after the point, "0" or "#" each
};

Picture readPicture(const QString& picture) {
    Picture p;
    bool inNumber = false;
    // Literal text before the first '0', '#' or '.' is the prefix; all later literal text is the
    // suffix, even when it stands between digit places.
    const auto literal = [&](const QString& text) { (inNumber ? p.suffix : p.prefix) += text; };
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == '\\' && i + 1 < picture.size()) {
            // A backslash makes the next character literal; a backslash at the very end is kept as
            // literal text itself.
            literal(picture.at(++i));
        } else if (c == '"') {
            const qsizetype end = picture.indexOf('"', i + 1);
            // A quote with no closing quote takes the rest of the picture as literal text.
            literal(picture.mid(i + 1, (end < 0 ? picture.size() : end) - i - 1));
            i = end < 0 ? picture.size() : end;
        } else if (c == '0' || c == '#') {
            inNumber = true;
            if (p.hasPoint)
                p.fraction += c;
            else if (c == '0')
                ++p.wholeZeros;
        } else if (c == '.' && !p.hasPoint) {
            inNumber = true;
            p.hasPoint = true;
        } else if (c == ',' && !p.hasPoint) {
            // A ',' anywhere before the point turns grouping on; its position does not matter.
            p.grouped = true;
        } else {
            literal(c);
        }
    }
    return p;
}

QString grouped(const QString& digits, const QString& separator) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that starts a group of three, counted from the right,
        // so "1234567" becomes 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits.at(i);
    }
    return out;
}

Reading<float> readSingle(const QString& text) {
    const Reading<double> number = readDouble(text);
    if (number.error != 0) return {0.0F, number.error};
    // Magnitudes above float's largest finite value count as overflow; the narrowing to float
    // happens in the cast.
    if (std::fabs(number.value) > std::numeric_limits<float>::max()) return {0.0F, kOverflow};
    return {static_cast<float>(number.value)};
}

Reading<db::Currency> readCurrency(const QString& text) {
    const auto normal = normalizedNumber(text);
    if (!normal) return {{}, kMismatch};
    // The exponent form goes through a double and keeps only double precision; the plain form
    // below is read digit by digit.
    if (normal->contains('e')) {
        const Reading<double> number = readNormalized(normal);
        if (number.error != 0) return {{}, number.error};
        // The bound is the int64 unit range taken at the four decimal places that units use below.
        if (std::fabs(number.value) >= 922337203685477.5808) return {{}, kOverflow};
        return {db::Currency::fromDouble(number.value)};
    }
    // Exact decimal reading, so that the full range keeps every digit.
    QString s = *normal;
    const bool negative = s.startsWith('-');
    if (negative) s.remove(0, 1);
    const int point = s.indexOf('.');
    const QString whole = point < 0 ? s : s.left(point);
    QString fraction = point < 0 ? QString() : s.mid(point + 1);
    // A 128-bit accumulator can hold ten times the int64 range while digits are added, so a long
    // number stops the loop early instead of wrapping.
    __int128 units = 0;
    for (const QChar c : whole) {
        units = units * 10 + (c.unicode() - '0');
        if (units > static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) * 10)
            return {{}, kOverflow};
    }
    // The first four fraction digits become the units, and missing digits count as 0, so "1.5" is
    // 15000 units.
    for (int i = 0; i < 4; ++i)
        units = units * 10 + (i < fraction.size() ? fraction.at(i).unicode() - '0' : 0);
    if (fraction.size() > 4) {
        const int next = fraction.at(4).unicode() - '0';
        bool beyond = false;
        for (int i = 5; i < fraction.size(); ++i)
            if (fraction.at(i) != '0') beyond = true;
        // Further digits round half to even on the units: "0.00005" stays 0 units and "0.00015"
        // becomes 2.
        if (next > 5 || (next == 5 && (beyond || units % 2 == 1))) ++units;
    }
    if (negative) units = -units;
    // The range is checked after the sign is applied, so the negative side reaches one unit
    // further than the positive side.
    if (units > std::numeric_limits<std::int64_t>::max() ||
        units < std::numeric_limits<std::int64_t>::min())
        return {{}, kOverflow};
    return {db::Currency{static_cast<std::int64_t>(units)}};
}

Reading<db::Date> readDate(const QString& text) {
    const Reading<db::Date> refused{{}, kMismatch};
    const QLocale locale;
    QString s = text.trimmed();
    if (s.isEmpty()) return refused;

    int designator = 0;
    // The locale's words are tried before the English ones, and the first word that ends the text
    // is used; "A" and "P" let "5P" or "5 a" read as times.
    const std::vector<std::pair<QString, int>> designators = {
        {locale.amText(), 1}, {locale.pmText(), 2}, {"AM", 1}, {"PM", 2}, {"A", 1}, {"P", 2}};
    for (const auto& [word, which] : designators) {
        if (word.isEmpty() || !s.endsWith(word, Qt::CaseInsensitive)) continue;
        const QString rest = s.left(s.size() - word.size());
        // The word must follow a digit or a space, so a text such as "SEP" is not read as ending
        // in "P".
        if (!rest.isEmpty() && !rest.back().isDigit() && !rest.back().isSpace()) continue;
        s = rest.trimmed();
        designator = which;
        break;
    }

    // Spaces and commas split the text into at most two tokens: one date and one time, in either
    // order.
    const QStringList tokens = s.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
    if (tokens.isEmpty() || tokens.size() > 2) return refused;
    QString separators = ":";
    separators += timeSeparator();
    std::optional<QString> dateToken, timeToken;
    for (const QString& token : tokens) {
        bool isTime = false;
        for (const QChar c : separators)
            if (token.contains(c)) isTime = true;
        // With AM or PM a bare number is the time, so "5 PM" is 17:00 with no date.
        if (!isTime && designator != 0 && allDigits(token)) isTime = true;
        auto& slot = isTime ? timeToken : dateToken;
        // A second date or a second time refuses the text.
        if (slot) return refused;
        slot = token;
    }
    std::optional<QDate> date;
    if (dateToken) {
        date = parseDatePart(*dateToken);
        if (!date) return refused;
    }
    int seconds = 0;
    if (timeToken) {
        const auto parsed = parseTimePart(*timeToken, designator);
        if (!parsed) return refused;
        seconds = *parsed;
    } else if (designator != 0) {
        return refused;
    }
    // A text with only a time gives a value on day 0.
    return {makeDate(date, seconds)};
}

// "#0.00" without reading the picture or spelling out 15 digits: the cents
// of |value| from its exact product by 100, where reports format figures by
// the hundred thousand. Nothing when the value lies so near a half cent that
// the 15 digits it shows may round onto the half (and beyond 1e9): the
// picture decides those.
std::optional<QString> fixedText(double value) {
    const double magnitude = std::fabs(value);
    // The negated comparison also sends NaN to the picture path.
    if (!(magnitude < 1e9)) return std::nullopt;
    const double product = magnitude * 100;
    // fma gives the rounding error of the product, so product plus error is the exact value of
    // magnitude times 100.
    const double error = std::fma(magnitude, 100, -product);
    double cents = std::floor(product);
    // When the product rounded up onto a whole number, the true value lies just below it, so the
    // floor is one less.
    if (cents == product && error < 0) cents -= 1;
    const double fraction = (product - cents) + error;
    // How far, in cents, the 15 digits shown may lie from the value: half a
    // unit of the 15th digit, taken twice over.
    double reach = 1e-12;
    // The reach grows tenfold for each digit of the whole part: for 12345.675 it is 1e-8 cents.
    for (double tens = 10; tens <= magnitude; tens *= 10) reach *= 10;
    // A fraction within reach of one half gives nothing, and formatNumber reads the picture
    // instead.
    if (std::fabs(fraction - 0.5) <= reach) return std::nullopt;
    if (fraction > 0.5) cents += 1;
    const auto whole = static_cast<qulonglong>(cents);
    const QLocale locale;
    // The sign is dropped when the value rounds to 0.00, so -0.001 shows as 0.00.
    QString text = value < 0 && whole != 0 ? locale.negativeSign() : QString();
    text += QString::number(whole / 100);
    text += locale.decimalPoint();
    text += QChar(u'0' + static_cast<char16_t>(whole % 100 / 10));
    text += QChar(u'0' + static_cast<char16_t>(whole % 10));
    return text;
}

}  // namespace

double toDouble(const QString& text) { return valueOrThrow(readDouble(text)); }
float toSingle(const QString& text) { return valueOrThrow(readSingle(text)); }
std::uint8_t toByte(const QString& text) { return valueOrThrow(readWhole<std::uint8_t>(text)); }
std::int16_t toInteger(const QString& text) { return valueOrThrow(readWhole<std::int16_t>(text)); }
std::int32_t toLong(const QString& text) { return valueOrThrow(readWhole<std::int32_t>(text)); }
db::Currency toCurrency(const QString& text) { return valueOrThrow(readCurrency(text)); }
db::Date toDate(const QString& text) { return valueOrThrow(readDate(text)); }

std::optional<double> tryToDouble(const QString& text) { return valueIfRead(readDouble(text)); }
std::optional<float> tryToSingle(const QString& text) { return valueIfRead(readSingle(text)); }
std::optional<std::uint8_t> tryToByte(const QString& text) {
    return valueIfRead(readWhole<std::uint8_t>(text));
}
std::optional<std::int16_t> tryToInteger(const QString& text) {
    return valueIfRead(readWhole<std::int16_t>(text));
}
std::optional<std::int32_t> tryToLong(const QString& text) {
    return valueIfRead(readWhole<std::int32_t>(text));
}
std::optional<db::Currency> tryToCurrency(const QString& text) {
    return valueIfRead(readCurrency(text));
}
std::optional<db::Date> tryToDate(const QString& text) { return valueIfRead(readDate(text)); }

QString numberText(double value) {
    // Zero, including -0.0, is written as "0". Other values use up to 15 significant digits with
    // the locale's decimal point, so 1e20 is written as "1E+20".
    if (value == 0.0) return QStringLiteral("0");
    QString text = QString::number(value, 'G', 15);
    return text.replace('.', QLocale().decimalPoint());
}

QString numberText(float value) {
    if (value == 0.0f) return QStringLiteral("0");
    // A float shows up to 7 significant digits, so 0.1f is written as "0.1" rather than with the
    // digits of its widened double.
    QString text = QString::number(static_cast<double>(value), 'G', 7);
    return text.replace('.', QLocale().decimalPoint());
}

QString numberText(db::Currency value) {
    const std::int64_t units = value.units;
    const bool negative = units < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative amount also has one.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(units)
                                                  : static_cast<unsigned long long>(units);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith('0')) fraction.chop(1);
    if (!fraction.isEmpty()) text += QLocale().decimalPoint() + fraction;
    return negative ? "-" + text : text;
}

QString numberText(std::int64_t value) { return QString::number(value); }

QString formatNumber(double value, NumberFormat format) {
    switch (format) {
        case NumberFormat::Currency:
            break;
        case NumberFormat::Fixed:
            if (std::optional<QString> text = fixedText(value)) return *std::move(text);
            return formatNumber(value, QStringLiteral("#0.00"));
        case NumberFormat::Standard:
            return formatNumber(value, QStringLiteral("#,##0.00"));
    }
    // An amount the currency cannot hold has no currency form.
    currencyFigure(value);
    const QLocale locale;
    // The places the locale's currency shows, rounded as the pictures round.
    const QString zero = locale.toCurrencyString(0.0);
    // The locale's currency form of 0 tells how many places to show: "$0.00" has two digits after
    // its point, and a form with no point gives 0 places.
    const qsizetype point = zero.indexOf(locale.decimalPoint());
    int places = 0;
    for (qsizetype i = point < 0 ? zero.size() : point + 1; i < zero.size() && zero.at(i).isDigit();
         ++i)
        ++places;
    const Digits digits = roundedDigits(value, places, Rounding::HalfAwayFromZero);
    if (digits.isZero()) return locale.toCurrencyString(0.0, QString(), places);
    // The rounded digits are read back as a double for toCurrencyString; a value that rounds to
    // zero already took the zero path above, so no negative zero is shown.
    const double rounded =
        QString((value < 0 ? "-" : "") + (digits.whole.isEmpty() ? "0" : digits.whole) + "." +
                digits.fraction)
            .toDouble();
    return locale.toCurrencyString(rounded, QString(), places);
}

QString formatNumber(double value, const QString& picture, Rounding rounding) {
    const QLocale locale;
    // Infinity and NaN are written by QString::number, outside any picture.
    if (!std::isfinite(value)) return QString::number(value);
    const Picture p = readPicture(picture);
    const Digits digits = roundedDigits(value, static_cast<int>(p.fraction.size()), rounding);
    QString whole = digits.whole;
    // The whole part is padded to the '0' places: 5 under "000" gives 005, and 0.5 under "#.00"
    // has an empty whole part.
    if (whole.size() < p.wholeZeros) whole.prepend(QString(p.wholeZeros - whole.size(), '0'));
    if (p.grouped) whole = grouped(whole, locale.groupSeparator());
    QString fraction = digits.fraction;
    // A "#" place at the end shows no zero.
    for (qsizetype i = fraction.size() - 1;
         i >= 0 && p.fraction.at(i) == '#' && fraction.at(i) == '0'; --i)
        fraction.chop(1);
    QString number = whole;
    // A picture with a point always shows the decimal point, even when '#' places left no digits
    // after it: 12 under "0.##" is "12.".
    if (p.hasPoint) number += locale.decimalPoint() + fraction;
    // The sign goes before the prefix, and a value that rounds to zero shows none: -0.001 under
    // "0.00" is "0.00".
    const QString sign = value < 0 && !digits.isZero() ? locale.negativeSign() : QString();
    return sign + p.prefix + number + p.suffix;
}

namespace {

// A stored value's day and time of day, to the second.
struct DayAndTime {
    QDate date;
    QTime time;
};

DayAndTime dayAndTime(db::Date date) {
    const double whole = std::trunc(date.days);
    // The time of day is the size of the fraction, also for negative days, where makeDate
    // subtracted it.
    const double fraction = std::fabs(date.days - whole);
    long long seconds = std::llround(fraction * 86400.0);
    QDate day = kDayZero.addDays(static_cast<qint64>(whole));
    // A fraction that rounds to a full 86400 seconds moves the value to midnight of the next day.
    if (seconds >= 86400) {
        day = day.addDays(1);
        seconds -= 86400;
    }
    return {day, QTime(0, 0).addSecs(static_cast<int>(seconds))};
}

}  // namespace

QDateTime toDateTime(db::Date date) {
    const DayAndTime at = dayAndTime(date);
    return QDateTime(at.date, at.time);
}

db::Date fromDateTime(const QDateTime& dateTime) {
    // The time counts in whole seconds from midnight, since secsTo drops milliseconds.
    return makeDate(dateTime.date(), QTime(0, 0).secsTo(dateTime.time()));
}

std::int64_t minutesBetween(db::Date from, db::Date to) {
    // Whole minutes since day 0; the time of day counts forward from the
    // day's midnight, also for days before day 0.
    const auto minuteOf = [](db::Date date) {
        const double day = std::trunc(date.days);
        const std::int64_t seconds = std::llround(std::fabs(date.days - day) * 86400.0);
        // For -1.25 the day is -1 and 21600 seconds add 360 minutes, giving -1440 + 360 = -1080.
        return static_cast<std::int64_t>(day) * 1440 + seconds / 60;
    };
    return minuteOf(to) - minuteOf(from);
}

QString formatDate(db::Date date, const QString& pattern) {
    // The fields as stored: a QDateTime of local time would look up the time
    // zone for every value, which a list of thousands of days shows.
    const DayAndTime dt = dayAndTime(date);
    // Any "AMPM" or "am/pm" in the pattern makes every "hh" show twelve-hour time.
    const bool twelveHour = pattern.contains("AMPM") || pattern.contains("am/pm");
    const QLocale locale;
    // Looked up once: a report formats a date for every row.
    std::optional<QChar> dateSep, timeSep;
    QString out;
    int i = 0;
    // Longer codes are matched before shorter ones, so "mmmm" is a month name and "ddd" a day name
    // before "mm" and "dd" are tried; "mm" is always the month, and minutes are "nn".
    while (i < pattern.size()) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(u"yyyy")) {
            out += QStringLiteral("%1").arg(dt.date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"AMPM")) {
            out += dt.time.hour() < 12 ? locale.amText() : locale.pmText();
            i += 4;
        } else if (rest.startsWith(u"am/pm")) {
            out += dt.time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else if (rest.startsWith(u"mmmm")) {
            out += locale.monthName(dt.date.month(), QLocale::LongFormat);
            i += 4;
        } else if (rest.startsWith(u"ddd")) {
            out += locale.dayName(dt.date.dayOfWeek(), QLocale::ShortFormat);
            i += 3;
        } else if (rest.startsWith(u"mm")) {
            out += twoDigits(dt.date.month());
            i += 2;
        } else if (rest.startsWith(u"dd")) {
            out += twoDigits(dt.date.day());
            i += 2;
        } else if (rest.startsWith(u"hh")) {
            int hour = dt.time.hour();
            if (twelveHour) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            out += twoDigits(hour);
            i += 2;
        } else if (rest.startsWith(u"nn")) {
            out += twoDigits(dt.time.minute());
            i += 2;
        } else if (rest.startsWith(u"ss")) {
            out += twoDigits(dt.time.second());
            i += 2;
        } else if (pattern.at(i) == '/') {
            if (!dateSep) dateSep = dateSeparator();
            out += *dateSep;
            ++i;
        } else if (pattern.at(i) == ':') {
            if (!timeSep) timeSep = timeSeparator();
            out += *timeSep;
            ++i;
        } else {
            // Any other character, letters included, is copied as it stands.
            out += pattern.at(i++);
        }
    }
    return out;
}

QString shortDatePattern() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    // Only the order of the three fields is kept; a format that lacks one of them gives month,
    // day, year.
    if (day < 0 || month < 0 || year < 0) return QStringLiteral("mm/dd/yyyy");
    // Year first gives year, month, day. Otherwise day and month follow the regional order, so
    // "d.M.yyyy" gives "dd/mm/yyyy", whose '/' formatDate writes as the regional separator.
    if (year < month && year < day) return QStringLiteral("yyyy/mm/dd");
    return day < month ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
}

QString shortDateText(db::Date date) { return formatDate(date, shortDatePattern()); }

QString generalDateText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return {};
    const db::Date date = value.toDate();
    const double whole = std::trunc(date.days);
    // A whole day count shows only the date, a time on day 0 shows only the time, and any other
    // value shows both.
    const bool hasTime = date.days != whole;
    if (!hasTime) return shortDateText(date);
    if (whole == 0) return formatDate(date, longTimePattern());
    return formatDate(date, shortDatePattern() + " " + longTimePattern());
}

QString signedNumberText(const db::Value& value) {
    // Values that are not negative get a leading space where a minus sign would stand, so an empty
    // value reads " 0" and -3 reads "-3".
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
    return value.toDouble() < 0 ? text : QStringLiteral(" ") + text;
}

QString groupedCountText(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return {};
    // The value is rounded to a whole number, halves away from zero, and grouped by the locale, so
    // 1234.5 gives "1,235" where ',' is the group separator.
    return QLocale().toString(static_cast<qlonglong>(std::llround(value.toDouble())));
}

QString flagText(const db::Value& value) {
    // Empty and null read as False.
    const bool on = !value.isNull() && !value.isEmpty() && value.toBool();
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString plainText(const db::Value& value) { return value.toString(); }

QString entryText(const db::Value& value, const QString& empty) {
    switch (value.kind()) {
        case db::Value::Kind::Empty:
        case db::Value::Kind::Null:
            return empty;
        case db::Value::Kind::Text:
            return value.toString();
        case db::Value::Kind::Date:
            return generalDateText(value);
        case db::Value::Kind::Currency:
            return numberText(value.toCurrency());
        case db::Value::Kind::Single:
            return numberText(value.toSingle());
        case db::Value::Kind::Double:
            return numberText(value.toDouble());
        case db::Value::Kind::Bool:
        case db::Value::Kind::Byte:
        case db::Value::Kind::Integer:
        case db::Value::Kind::Long:
            break;
    }
    // Bool and the whole-number kinds are written from their toLong value.
    return numberText(std::int64_t{value.toLong()});
}

}  // namespace regional
