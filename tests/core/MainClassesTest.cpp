/*
 * Checks value helpers used with the database: padding text, a default for null, turning text into
 * a typed field value, quoting text for SQL, reading a query's first column as text, and finding a
 * week's start or a month's end. Two tests touch shared state: LocaleScope sets the locale for a
 * scope, and the week test writes the global firstWeekDay that weekStartDate reads.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/LocaleScope.h"

namespace {

using support::CoreTest;
using support::LocaleScope;

// A locale that writes a decimal comma, used for the last toFieldValue check.
const QLocale kDe(QLocale::German, QLocale::Germany);

class MainClassesTest : public CoreTest {};

TEST(PadText, PadsButNeverCuts) {
    EXPECT_EQ(padText("AB", 5), "AB   ");
    // A text longer than the width comes back whole, and a width of zero or less changes nothing.
    EXPECT_EQ(padText("ABCDEF", 3), "ABCDEF");
    EXPECT_EQ(padText("AB", 0), "AB");
    EXPECT_EQ(padText("AB", -4), "AB");
    EXPECT_EQ(padText("", 2), "  ");
    // Padding gives fixed columns: after a field padded to 60, the next text starts at position
    // 60.
    EXPECT_EQ(padText(padText("Smith", 60) + "E01", 63).mid(60), "E01");
}

TEST(NullToDefault, ReplacesOnlyNull) {
    EXPECT_EQ(nullToDefault(db::Value::null(), db::Value("")), db::Value(""));
    EXPECT_EQ(nullToDefault(db::Value::fromLong(5), db::Value::fromLong(0)),
              db::Value::fromLong(5));
    // db::Value() is empty rather than null, so the default does not replace it.
    EXPECT_TRUE(nullToDefault(db::Value(), db::Value::fromLong(0)).isEmpty());
}

TEST_F(MainClassesTest, ToFieldValueConvertsOrThrows) {
    // For Long, empty text and an empty value both become null.
    EXPECT_TRUE(toFieldValue(db::Value(""), "Long").isNull());
    EXPECT_TRUE(toFieldValue(db::Value(), "Long").isNull());
    EXPECT_TRUE(toFieldValue(db::Value::null(), "Text").isNull());
    EXPECT_EQ(toFieldValue(db::Value("12"), "Text"), db::Value("12"));
    EXPECT_EQ(toFieldValue(db::Value("12.5"), "Long"), db::Value::fromLong(12));
    EXPECT_EQ(toFieldValue(db::Value("255"), "Byte"), db::Value::fromByte(255));
    EXPECT_EQ(toFieldValue(db::Value("-7"), "Integer"), db::Value::fromInteger(-7));
    EXPECT_EQ(toFieldValue(db::Value("1,234.25"), "Double"), db::Value::fromDouble(1234.25));
    // Currency is kept scaled by 10000, so 0.166 becomes 1660 once the dollar sign is read past.
    EXPECT_EQ(toFieldValue(db::Value("$0.166"), "Currency"),
              db::Value::fromCurrency(db::Currency{1660}));
    // A date is counted in days from 1899-12-30, with the month read first.
    EXPECT_EQ(toFieldValue(db::Value("12/25/2026"), "Date").toDate().days,
              QDate(1899, 12, 30).daysTo(QDate(2026, 12, 25)));
    EXPECT_EQ(toFieldValue(db::Value::fromLong(300), "Integer"), db::Value::fromInteger(300));

    // Returns the DbError number that toFieldValue throws, or 0 when it returns normally.
    auto errorOf = [](const QString& text, const QString& type) {
        try {
            toFieldValue(db::Value(text), type);
        } catch (const db::DbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf("x", "Long"), db::kErrTypeMismatch);
    // Out-of-range numbers for Byte and Integer throw an overflow error, not a type mismatch.
    EXPECT_EQ(errorOf("256", "Byte"), db::kErrOverflow);
    EXPECT_EQ(errorOf("40000", "Integer"), db::kErrOverflow);
    EXPECT_EQ(errorOf("13/45/2026", "Date"), db::kErrTypeMismatch);
    EXPECT_EQ(errorOf(" ", "Double"), db::kErrTypeMismatch);
    EXPECT_EQ(errorOf("x", "Memo"), 0) << "other type names keep the value";

    LocaleScope german(kDe);
    // Under the German locale the comma is the decimal separator, so 7,5 reads as 7.5.
    EXPECT_EQ(toFieldValue(db::Value("7,5"), "Double"), db::Value::fromDouble(7.5));
}

TEST_F(MainClassesTest, SqlQuoteRoundTripsAnyTextThroughARealQuery) {
    support::TestDatabase database{support::productionSchema()};
    const QStringList texts = {
        "O'Brien", "''", "'", "end'", "plain", "", "say \"hi\"", "Müller – 東京 'x'", "a''b'''c"};
    for (const QString& original : texts) {
        QString text = original;
        const QString returned = sqlQuote(text);
        // sqlQuote rewrites its argument in place and returns it, doubling each apostrophe, so
        // text without an apostrophe stays unchanged.
        EXPECT_EQ(returned, text) << "the caller's text is rewritten as well";
        if (!original.contains('\'')) {
            EXPECT_EQ(text, original);
        }
        database.execute("DELETE FROM WORK");
        // The quoted text is spliced into real INSERT and SELECT statements; reading the original
        // back proves that the quoting round-trips.
        database.execute("INSERT INTO WORK (FDESCRIPT) VALUES ('" + text + "')");
        db::Workspace workspace("Check");
        db::Database db = workspace.openDatabase(database.path());
        db::Recordset rs =
            db.openRecordset("SELECT FDESCRIPT FROM WORK WHERE FDESCRIPT = '" + text + "'",
                             db::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof()) << original.toStdString();
        EXPECT_EQ(rs.field("FDESCRIPT").toString(), original);
        rs.close();
        db.close();
        workspace.close();
    }
    QString two = "''";
    // Each of the two apostrophes is doubled, giving four.
    EXPECT_EQ(sqlQuote(two), "''''");
}

TEST_F(MainClassesTest, FirstColumnTextsKeepTheRowsOrderAndNameWhatIsMissing) {
    support::TestDatabase database(
        support::productionSchema(),
        {{"INSERT INTO INFO (FNUMBER, FDUP, FPRI) VALUES ('J2', 'a', 3), ('J10', 'a', NULL), "
          "(NULL, 'b', 12), ('J1', 'c', 3)",
          {}}});
    struct Case {
        const char* name;
        QString sql;
        db::Params params;
        QString missing;
        QStringList texts;
    };
    const Case cases[] = {
        {"in the query's order",
         "SELECT FNUMBER FROM INFO WHERE FNUMBER IS NOT NULL ORDER BY FNUMBER DESC",
         {},
         {},
         {"J2", "J10", "J1"}},
        {"a missing text as empty",
         "SELECT FNUMBER FROM INFO ORDER BY rowid",
         {},
         {},
         {"J2", "J10", "", "J1"}},
        {"a missing number as the marker",
         "SELECT FPRI FROM INFO GROUP BY FPRI ORDER BY FPRI",
         {},
         "<none>",
         {"<none>", "3", "12"}},
        {"values bound",
         "SELECT FNUMBER FROM INFO WHERE FPRI = ? ORDER BY FNUMBER",
         {db::Value::fromLong(3)},
         {},
         {"J1", "J2"}},
        {"no rows", "SELECT FNUMBER FROM INFO WHERE FPRI > 99", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstColumnTexts(database.database, c.sql, c.params, c.missing), c.texts);
    }
    // A failing query throws DbError to the caller rather than giving an empty list.
    EXPECT_THROW(firstColumnTexts(database.database, "SELECT FNUMBER FROM NOSUCHTABLE"),
                 db::DbError);
}

TEST_F(MainClassesTest, WeekStartDateGoesBackToTheFirstWeekDay) {
    // 2026-03-15 is a Sunday.
    const QDateTime sunday(QDate(2026, 3, 15), QTime(10, 30, 15));
    for (int first = 1; first <= 7; ++first) {
        firstWeekDay = static_cast<std::uint8_t>(first);
        // With Sunday as day 1, the start lies 8 - first days before this Sunday, or none for 1.
        // With 2 it is six days back, 2026-03-09, and the time of day is kept.
        const QDateTime expected = sunday.addDays(first == 1 ? 0 : -(8 - first));
        EXPECT_EQ(weekStartDate(sunday), expected) << "firstWeekDay " << first;
        // Every day of the following week maps to that week's start.
        for (int d = 0; d < 7; ++d) {
            const QDateTime day = expected.addDays(7 + d);
            EXPECT_EQ(weekStartDate(day), expected.addDays(7)) << first << "/" << d;
        }
    }
    // The test leaves firstWeekDay at 2, making Monday the week's first day.
    firstWeekDay = 2;
    const QDateTime monday(QDate(2026, 3, 16), QTime(8, 0));
    EXPECT_EQ(weekStartDate(monday), monday);
    EXPECT_EQ(weekStartDate(sunday).date(), QDate(2026, 3, 9));
}

TEST(MonthEndDate, KeepsTheTimeAndKnowsLeapYears) {
    const QTime t(8, 30);
    EXPECT_EQ(monthEndDate(QDateTime(QDate(2024, 2, 10), t)), QDateTime(QDate(2024, 2, 29), t));
    EXPECT_EQ(monthEndDate(QDateTime(QDate(2023, 2, 10), t)), QDateTime(QDate(2023, 2, 28), t));
    // 1900 is not a leap year and 2000 is, by the century rule.
    EXPECT_EQ(monthEndDate(QDateTime(QDate(1900, 2, 1), t)), QDateTime(QDate(1900, 2, 28), t));
    EXPECT_EQ(monthEndDate(QDateTime(QDate(2000, 2, 1), t)), QDateTime(QDate(2000, 2, 29), t));
    // A date already on the month's last day comes back unchanged.
    EXPECT_EQ(monthEndDate(QDateTime(QDate(2026, 1, 31), t)), QDateTime(QDate(2026, 1, 31), t));
    EXPECT_EQ(monthEndDate(QDateTime(QDate(2026, 12, 1), t)), QDateTime(QDate(2026, 12, 31), t));
}

}  // namespace
