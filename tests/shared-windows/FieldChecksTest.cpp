/*
 * Checks the field checks of the shared windows. validateField reads a box's text as the named
 * type in the current locale, writes the value back in a standard form, or refuses it with a
 * message and gives the focus back to the box. isFieldEmpty and checkNoQuote show their messages
 * but leave the focus alone. Each case sets its locale through LocaleScope, and TestDialogs
 * records the message boxes, so no real dialog opens and the text, buttons and icon can be
 * compared.
 */
#include <ctime>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/MainClasses.h"
#include "core/Regional.h"
#include "shared-windows/FieldChecks.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/UiTest.h"

namespace {

using support::CoreTest;
using support::LocaleScope;

class FieldChecksTest : public CoreTest {};

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

// A window with one box that has the focus, as validateField expects.
struct Box {
    // The focus starts on the other box, so a refusal can be seen moving it to edit and a message
    // that leaves the focus can be seen leaving it on other.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    Box() {
        window.show();
        window.activateWindow();
        other->setFocus();
    }
};

struct FieldCase {
    QLocale locale;
    QString type;
    QString typed;
    bool accepted;
    QString after;    // the box text afterwards (accepted) ...
    QString message;  // ... or the message shown (refused)
};

// Lets gtest name a failing parameter by locale, type and typed text instead of dumping its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.locale.name().toStdString() << " " << c.type.toStdString() << " \""
        << c.typed.toStdString() << "\"";
}

class ValidateFieldTest : public CoreTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ValidateFieldTest, WritesBackOrRefuses) {
    const FieldCase& c = GetParam();
    support::LocaleScope locale(c.locale);
    Box box;
    box.edit->setText(c.typed);
    support::TestDialogs dialogs;
    // The message is expected before validateField runs; TestDialogs compares each message shown
    // with the one it expects.
    if (!c.accepted) dialogs.expectMessage(c.message);

    EXPECT_EQ(validateField(box.edit, c.type, "Units"), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(box.edit->text(), c.after);
        EXPECT_TRUE(dialogs.shown().empty());
    } else {
        EXPECT_EQ(box.edit->text(), c.typed) << "a refused text stays as typed";
        EXPECT_EQ(box.window.focusWidget(), box.edit) << "the focus goes back to the box";
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::None);
    }
}

// A refusal message shows the whole range of the type, with \r between its two lines and the
// caption given to validateField at the start.
const QString kLongRange = "Units must be between\r-2,147,483,648 and 2,147,483,647 !";
const QString kByteRange = "Units must be between\r0 and 255 !";
const QString kIntRange = "Units must be between\r-32,768 and 32,767 !";
const QString kDoubleRange =
    "Units must be between\r-1.79769313486232 * 10^308 and 1.79769313486232 * 10^308 !";
// Currency holds four decimals within the 64-bit range, so 922337203685477.5807 is accepted and
// one more ten-thousandth is refused.
const QString kCurRange =
    "Units must be between\r-$922,337,203,685,477.5808 to $922,337,203,685,477.5807 !";

INSTANTIATE_TEST_SUITE_P(
    Numbers, ValidateFieldTest,
    ::testing::Values(
        FieldCase{kUs, "Long", "12.5", true, "12", {}},
        FieldCase{kUs, "Long", "13.5", true, "14", {}},
        FieldCase{kUs, "Long", "1,000", true, "1000", {}},
        FieldCase{kUs, "Long", " 42 ", true, "42", {}},
        FieldCase{kUs, "Long", "abc", false, {}, kLongRange},
        FieldCase{kUs, "Long", " ", false, {}, kLongRange},
        FieldCase{kUs, "Long", "2147483647", true, "2147483647", {}},
        FieldCase{kUs, "Long", "2147483648", false, {}, kLongRange},
        FieldCase{kUs, "Long", "-2147483648", true, "-2147483648", {}},
        FieldCase{kUs, "Long", "1e3", false, {}, kLongRange},  // a count is written in digits
        FieldCase{kUs, "Byte", "255", true, "255", {}},
        FieldCase{kUs, "Byte", "256", false, {}, kByteRange},
        FieldCase{kUs, "Byte", "-1", false, {}, kByteRange},
        FieldCase{kUs, "Byte", "-0.4", true, "0", {}},
        FieldCase{kUs, "Integer", "32767", true, "32767", {}},
        FieldCase{kUs, "Integer", "32768", false, {}, kIntRange},
        FieldCase{kUs, "Integer", "-32768.5", true, "-32768", {}},
        FieldCase{kUs, "Integer", "2E1", false, {}, kIntRange},
        FieldCase{kUs, "Double", "1,234.50", true, "1234.5", {}},
        FieldCase{kUs, "Double", "0.1", true, "0.1", {}},
        FieldCase{kUs, "Double", "1e15", true, "1E+15", {}},
        FieldCase{kUs, "Double", "0.00001", true, "1E-05", {}},
        FieldCase{kUs, "Double", "123456789012345", true, "123456789012345", {}},
        FieldCase{kUs, "Double", "1e400", false, {}, kDoubleRange},
        FieldCase{kUs, "Double", "12abc", false, {}, kDoubleRange},
        FieldCase{kUs, "Currency", "$1,234.5", true, "1234.5", {}},
        FieldCase{kUs, "Currency", "0.16600", true, "0.166", {}},
        FieldCase{kUs, "Currency", "0.00005", true, "0", {}},
        FieldCase{kUs, "Currency", "0.00015", true, "0.0002", {}},
        FieldCase{kUs, "Currency", "922337203685477.5807", true, "922337203685477.5807", {}},
        FieldCase{kUs, "Currency", "922337203685477.5808", false, {}, kCurRange},
        FieldCase{kUs, "Currency", "x", false, {}, kCurRange},
        FieldCase{kDe, "Double", "7,5", true, "7,5", {}},
        FieldCase{kDe, "Double", "1.234,5", true, "1234,5", {}},
        FieldCase{kDe, "Long", "12,5", true, "12", {}},
        FieldCase{kDe, "Currency", "0,166 €", true, "0,166", {}},
        FieldCase{kUs, "Text", "anything at all", true, "anything at all", {}},
        FieldCase{kUs, "long", "abc", true, "abc", {}}, FieldCase{kUs, "Long", "", true, "", {}}));

// A date is written back with two-digit day and month and a four-digit year, and a day and month
// that can only be read the other way round are swapped, as with 25/12/2026. Times are written as
// hh:mm:ss with AM or PM in both locales. A Date/Time with no date gets 12/30/1899, and one with
// no time gets midnight.
INSTANTIATE_TEST_SUITE_P(
    Dates, ValidateFieldTest,
    ::testing::Values(
        FieldCase{kUs, "Date", "12/25/2026", true, "12/25/2026", {}},
        FieldCase{kUs, "Date", "1/5/26", true, "01/05/2026", {}},
        FieldCase{kUs, "Date", "2026-12-25", true, "12/25/2026", {}},
        FieldCase{kUs, "Date", "12/25/2026 14:05", false, {}, "Please enter only the date!"},
        FieldCase{kUs, "Date", "2/30/2026", false, {}, "Invalid Date!"},
        FieldCase{kUs, "Date", "tomorrow", false, {}, "Invalid Date!"},
        FieldCase{kUs, "Date", "25/12/2026", true, "12/25/2026", {}},
        FieldCase{kUs, "Time", "14:05", true, "02:05:00 PM", {}},
        FieldCase{kUs, "Time", "2:05 PM", true, "02:05:00 PM", {}},
        FieldCase{kUs, "Time", "12:00 AM", true, "12:00:00 AM", {}},
        FieldCase{kUs, "Time", "9 am", true, "09:00:00 AM", {}},
        FieldCase{kUs, "Time", "12/25/2026 14:05", false, {}, "Please enter only the time"},
        FieldCase{kUs, "Time", "25:00", false, {}, "Invalid Time!"},
        FieldCase{kUs, "Date/Time", "12/25/2026 14:05", true, "12/25/2026 02:05:00 PM", {}},
        FieldCase{kUs, "Date/Time", "12/25/2026", true, "12/25/2026 12:00:00 AM", {}},
        FieldCase{kUs, "Date/Time", "14:05:30", true, "12/30/1899 02:05:30 PM", {}},
        FieldCase{kUs, "Date/Time", "nonsense", false, {}, "Invalid Date and/or Time"},
        FieldCase{kDe, "Date", "25.12.2026", true, "25.12.2026", {}},
        FieldCase{kDe, "Date/Time", "25.12.2026 14:05", true, "25.12.2026 02:05:00 PM", {}}));

// A date box is written back in the order it is read: leaving it again keeps
// its date, in every order of day, month and year.
TEST_F(FieldChecksTest, ADateBoxLeftAgainKeepsItsDate) {
    struct OrderCase {
        QLocale locale;
        QString type;
        QString typed;
        QString written;
        QDate date;
    };
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    const QLocale se(QLocale::Swedish, QLocale::Sweden);
    // The same 6/3/24 is June 3 in the US locale and March 6 in the C locale, so writing it back
    // in the order it was read is what keeps the date from changing.
    const OrderCase cases[] = {
        {kUs, "Date", "6/3/24", "06/03/2024", QDate(2024, 6, 3)},
        {QLocale::c(), "Date", "6/3/24", "06/03/2024", QDate(2024, 3, 6)},
        {gb, "Date", "06/03/2024", "06/03/2024", QDate(2024, 3, 6)},
        {gb, "Date", "12/25/2026", "25/12/2026", QDate(2026, 12, 25)},
        {kDe, "Date", "6.3.2024", "06.03.2024", QDate(2024, 3, 6)},
        {se, "Date", "2024-03-06", "2024-03-06", QDate(2024, 3, 6)},
        {QLocale::c(), "Date/Time", "6/3/2024 14:05", "06/03/2024 02:05:00 PM", QDate(2024, 3, 6)},
        {kUs, "Date/Time", "6/3/2024 14:05", "06/03/2024 02:05:00 PM", QDate(2024, 6, 3)},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE((c.locale.name() + " " + c.typed).toStdString());
        support::LocaleScope locale(c.locale);
        Box box;
        box.edit->setText(c.typed);
        // The box is validated three times, and each pass must read its own output back to the
        // same text and date.
        for (int leaving = 0; leaving < 3; ++leaving) {
            ASSERT_TRUE(validateField(box.edit, c.type, ""));
            EXPECT_EQ(box.edit->text(), c.written);
            EXPECT_EQ(regional::toDateTime(regional::toDate(box.edit->text())).date(), c.date);
        }
    }
}

// A date and time is written back as typed even where the clock skips that
// hour for daylight saving time.
TEST_F(FieldChecksTest, ValidateFieldKeepsTimesThatDaylightSavingSkips) {
    // The old TZ is saved so it can be put back afterwards, or unset if it was never set.
    const QByteArray savedTz = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // tzset makes the C library read the new TZ now rather than keep its cached zone.
    tzset();
    support::LocaleScope locale(kUs);
    Box box;
    // 2:30 AM on this day is a wall time New York skips, and it must still come back as 02:30:00
    // AM.
    box.edit->setText("3/10/2024 2:30 AM");
    EXPECT_TRUE(validateField(box.edit, "Date/Time", ""));
    EXPECT_EQ(box.edit->text(), "03/10/2024 02:30:00 AM");
    if (savedTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedTz);
    tzset();
}

TEST_F(FieldChecksTest, ValidateFieldWorksOnEditableComboBoxes) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    // An editable combo box is checked through its edit text: 1,500 comes back as 1500.
    combo->setEditText("1,500");
    EXPECT_TRUE(validateField(combo, "Long", "Qty"));
    EXPECT_EQ(combo->currentText(), "1500");
}

TEST_F(FieldChecksTest, IsFieldEmptyAndCheckNoQuoteShowTheirMessagesWithoutMovingTheFocus) {
    Box box;
    box.edit->setText("   ");
    support::TestDialogs dialogs;
    // The two messages are expected in this order, the one from isFieldEmpty first; the quoted
    // caption keeps its two blanks.
    dialogs.expectMessage("Please enter job number")
        .expectMessage("The inventory ID cannot contain a  '  in the name.");
    EXPECT_TRUE(isFieldEmpty(box.edit, "job number"));
    EXPECT_EQ(box.window.focusWidget(), box.other);
    EXPECT_FALSE(checkNoQuote("AB'C", "inventory ID"));

    // Only blanks count as nothing typed.
    for (const QString text : {" x ", "\t", " \u00a0 "}) {
        box.edit->setText(text);
        EXPECT_FALSE(isFieldEmpty(box.edit, "job number")) << text.toStdString();
    }
    // Only the single quote is refused; a double quote passes without a message.
    EXPECT_TRUE(checkNoQuote("AB\"C", "inventory ID"));
    // done() confirms that both expected messages were shown.
    EXPECT_TRUE(dialogs.done());
}

TEST(SelectAllText, SelectsTheWholeText) {
    QLineEdit edit("hello");
    edit.setSelection(1, 1);
    // The one-character selection is replaced by the whole text, starting at 0.
    selectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), "hello");
    EXPECT_EQ(edit.selectionStart(), 0);
}

}  // namespace
