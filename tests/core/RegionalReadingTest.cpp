/*
 * Checks that each non-throwing tryTo... reader in regional agrees with its throwing to... twin. A
 * table of Readers wraps both forms for seven types. It turns a parsed value into comparable text
 * and a thrown db::DbError into its number. One case table under a US locale fixes, per type, what
 * each text reads to and which error the throwing form raises; tryTo gives nothing in exactly
 * those cases. A second test repeats separators and dates under a German locale.
 */
#include <functional>
#include <optional>

#include <QLocale>

#include <gtest/gtest.h>

#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "tests/support/LocaleScope.h"

namespace {

// One of the typed readings: what tryTo... gives as a text (nothing: no
// value), and the engine error its throwing twin gives (0: none).
struct Reader {
    const char* type;
    // Each reading is turned into text, so all seven types can share one Case table and one
    // comparison.
    std::function<std::optional<QString>(const QString&)> tryTo;
    std::function<void(const QString&)> to;
};

template <typename T>
std::optional<QString> shown(const std::optional<T>& value) {
    // An empty optional stays empty. A value becomes its QString::number text, so a Byte of 2
    // gives "2" and a Double of 1500 gives "1500".
    if (!value) return std::nullopt;
    return QString::number(*value);
}

const Reader kReaders[] = {
    {"Double", [](const QString& t) { return shown(regional::tryToDouble(t)); },
     [](const QString& t) { regional::toDouble(t); }},
    {"Single", [](const QString& t) { return shown(regional::tryToSingle(t)); },
     [](const QString& t) { regional::toSingle(t); }},
    {"Byte", [](const QString& t) { return shown(regional::tryToByte(t)); },
     [](const QString& t) { regional::toByte(t); }},
    {"Integer", [](const QString& t) { return shown(regional::tryToInteger(t)); },
     [](const QString& t) { regional::toInteger(t); }},
    {"Long", [](const QString& t) { return shown(regional::tryToLong(t)); },
     [](const QString& t) { regional::toLong(t); }},
    {"Currency",
     [](const QString& t) -> std::optional<QString> {
         const auto value = regional::tryToCurrency(t);
         if (!value) return std::nullopt;
         // Currency compares by its raw units rather than a decimal, so "12.34567" reads as
         // 123457, rounded at the fourth decimal place.
         return QString::number(value->units);
     },
     [](const QString& t) { regional::toCurrency(t); }},
    {"Date",
     [](const QString& t) -> std::optional<QString> {
         const auto value = regional::tryToDate(t);
         if (!value) return std::nullopt;
         // Dates compare as ISO text with a time part, so a date alone shows 00:00:00.
         return value->toIso();
     },
     [](const QString& t) { regional::toDate(t); }},
};

// Looks a reader up by its type name. A misspelt type in a Case throws logic_error and fails the
// test rather than passing silently.
const Reader& reader(const char* type) {
    for (const Reader& r : kReaders)
        if (QString(r.type) == type) return r;
    throw std::logic_error("no such reader");
}

// Returns 0 when the throwing reader returns normally, and the number of any db::DbError it
// throws. Other exceptions are not caught here.
int errorOf(const Reader& r, const QString& text) {
    try {
        r.to(text);
    } catch (const db::DbError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace

// tryTo... reads what to... reads, and gives nothing where to... throws: for
// a text that is no value of the type and for one beyond its range alike.
TEST(RegionalReading, TryToReadsWhatToReadsAndNothingElse) {
    // US separators, the dollar sign and month-first dates apply to every case below while the
    // scope lives.
    support::LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* type;
        QString text;
        std::optional<QString> read;
        int error;  // of to...
    };
    // Double accepts blanks, grouping commas and a dollar sign. Overflow marks a number out of the
    // type's range, and TypeMismatch marks text that is no number at all. Whole types round halves
    // to even: Byte 2.5 gives 2, while Long 3.5 gives 4. Currency "1E20" overflows even though
    // 1E20 is a valid Double.
    const Case cases[] = {
        {"Double", " -1,234.5 ", "-1234.5", 0},
        {"Double", "$12", "12", 0},
        {"Double", "1.5E3", "1500", 0},
        {"Double", "", std::nullopt, db::kErrTypeMismatch},
        {"Double", "12x", std::nullopt, db::kErrTypeMismatch},
        {"Double", "1E999", std::nullopt, db::kErrOverflow},
        {"Single", "2.5", "2.5", 0},
        {"Single", "1E39", std::nullopt, db::kErrOverflow},
        {"Byte", "2.5", "2", 0},  // half to even
        {"Byte", "255", "255", 0},
        {"Byte", "256", std::nullopt, db::kErrOverflow},
        {"Byte", "-1", std::nullopt, db::kErrOverflow},
        {"Integer", "-32768", "-32768", 0},
        {"Integer", "40000", std::nullopt, db::kErrOverflow},
        {"Integer", "seven", std::nullopt, db::kErrTypeMismatch},
        {"Long", "3.5", "4", 0},
        {"Long", "3000000000", std::nullopt, db::kErrOverflow},
        // A whole number is written in digits: an exponent makes no count.
        {"Long", "1e3", std::nullopt, db::kErrTypeMismatch},
        {"Long", " 2E+1 ", std::nullopt, db::kErrTypeMismatch},
        {"Integer", "1.5e1", std::nullopt, db::kErrTypeMismatch},
        {"Byte", "1E2", std::nullopt, db::kErrTypeMismatch},
        {"Long", "1,000", "1000", 0},
        {"Currency", "12.34567", "123457", 0},
        {"Currency", "1E20", std::nullopt, db::kErrOverflow},
        {"Currency", "12..3", std::nullopt, db::kErrTypeMismatch},
        {"Date", "3/4/2026 2:05 PM", "2026-03-04 14:05:00", 0},
        {"Date", "2026-03-04", "2026-03-04 00:00:00", 0},
        {"Date", "13/13/2026", std::nullopt, db::kErrTypeMismatch},
        {"Date", "3/4/2026 25:00", std::nullopt, db::kErrTypeMismatch},
        {"Date", "", std::nullopt, db::kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        // The trace names both type and text, because the same text appears under several types.
        SCOPED_TRACE(std::string(c.type) + " \"" + c.text.toStdString() + "\"");
        const Reader& r = reader(c.type);
        // The comparison is of optionals: no value must meet no value, and a value must match its
        // text exactly.
        EXPECT_EQ(r.tryTo(c.text), c.read);
        EXPECT_EQ(errorOf(r, c.text), c.error);
    }
}

// The regional separators hold for tryTo... as for to....
TEST(RegionalReading, TryToFollowsTheLocale) {
    // Under German separators the point groups digits and the comma is the decimal mark. US-style
    // text is therefore refused rather than read as another number, and dates read day first.
    support::LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(regional::tryToDouble("1.234,5"), 1234.5);
    EXPECT_EQ(regional::tryToDouble("1,234.5"), std::nullopt);
    ASSERT_TRUE(regional::tryToDate("4.3.2026").has_value());
    EXPECT_EQ(regional::tryToDate("4.3.2026")->toIso(), "2026-03-04 00:00:00");
}
