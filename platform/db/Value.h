#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

namespace db {

// Field types with the engine's type codes.
enum class FieldType : int {
    Bool = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

// Fixed point with four decimals: a count of ten-thousandths.
struct Currency {
    std::int64_t units = 0;

    static Currency fromDouble(double value);  // rounds to the nearest ten-thousandth
    double toDouble() const { return static_cast<double>(units) / 10000.0; }
    friend bool operator==(Currency a, Currency b) { return a.units == b.units; }
};

// Day count from 30 December 1899 00:00 with the time of day as the fraction.
struct Date {
    double days = 0.0;

    static Date fromDateTime(const QDateTime& dateTime);  // local time, to the second
    static Date fromDate(const QDate& date);
    QDateTime toDateTime() const;
    // "YYYY-MM-DD HH:MM:SS": the stored form, which sorts as dates sort.
    QString toIso() const;
    static bool fromIso(const QString& text, Date& out);
    // The same without a QString, for the engine's hot paths: `buffer` takes
    // 20 characters (the text and a terminating zero); returns the length.
    static bool fromIso(const char* text, int length, Date& out);
    int toIso(char* buffer) const;
    friend bool operator==(Date a, Date b) { return a.days == b.days; }
};

// A tagged value as the engine hands it out: Empty (never assigned), Null (no
// value), or one value of a field type.
class Value {
public:
    enum class Kind {
        Empty,
        Null,
        Text,
        Bool,
        Byte,
        Integer,
        Long,
        Currency,
        Single,
        Double,
        Date
    };

    Value() = default;  // Empty
    Value(const QString& text);
    Value(const char* text);

    static Value null();
    static Value fromText(const QString& text);
    static Value fromBool(bool value);
    static Value fromByte(std::uint8_t value);
    static Value fromInteger(std::int16_t value);
    static Value fromLong(std::int32_t value);
    static Value fromCurrency(Currency value);
    static Value fromSingle(float value);
    static Value fromDouble(double value);
    static Value fromDate(Date value);
    static Value fromDateTime(const QDateTime& value);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumeric() const;  // Bool, Byte, Integer, Long, Currency, Single, Double

    // Conversions. Numbers convert among themselves; a text converts when it
    // reads as a number or date in the C locale ("12.5", ISO dates). Whole
    // types round a fraction half to even. Failures throw DbError
    // kErrTypeMismatch (not convertible) or kErrOverflow (out of range);
    // Null and Empty throw kErrTypeMismatch except where noted.
    QString toString() const;      // Null and Empty give ""; numbers with a point
    QStringView textView() const;  // a Text value's text without a copy; "" for other kinds
    bool toBool() const;
    std::uint8_t toByte() const;
    std::int16_t toInteger() const;
    std::int32_t toLong() const;
    Currency toCurrency() const;
    float toSingle() const;
    double toDouble() const;
    Date toDate() const;
    QDateTime toDateTime() const;

    // Converts to the given field type with the rules above.
    Value convertTo(FieldType type) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    union {
        bool b;
        std::int64_t i;  // Byte, Integer, Long, Currency units
        double d;        // Single, Double, Date days
    } m_num{};
};

}  // namespace db
