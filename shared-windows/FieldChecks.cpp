/*
 * Checks and normalises what users type into line edits, combo boxes and text edits, by a type
 * name given as a string. validateField reads the control's text through controlText, converts it
 * with the regional parsers, and on success writes the normal form back through setControlText. On
 * failure, refuse shows the message and returns focus to the control. checkFieldRange runs the
 * same parsing without rewriting the text. fieldDate and readDate share one rule: a date whose
 * time of day differs from db::Date{0}'s is a date with a time.
 */
#include "shared-windows/FieldChecks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/Regional.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"

namespace {

// Any other widget type reads as empty, and validateField passes empty text unchanged.
QString controlText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* text = qobject_cast<QTextEdit*>(control)) return text->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
    return {};
}

void setControlText(QWidget* control, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // An editable combo takes the text directly; a non-editable one can only select a matching
        // item.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentText(value);
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->setPlainText(value);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(value);
    }
}

// Any name not listed gets the currency range, matching normalNumberText's fallback.
QString rangeMessage(const QString& typeName) {
    if (typeName == "Double") return "-1.79769313486232 * 10^308 and 1.79769313486232 * 10^308 !";
    if (typeName == "Long") return "-2,147,483,648 and 2,147,483,647 !";
    if (typeName == "Byte") return "0 and 255 !";
    if (typeName == "Integer") return "-32,768 and 32,767 !";
    return "-$922,337,203,685,477.5808 to $922,337,203,685,477.5807 !";
}

// The converted number in its default text form; nothing when the text is
// no number of the type.
std::optional<QString> normalNumberText(const QString& text, const QString& typeName) {
    // The integer types are widened to 64 bits so one numberText overload formats them all.
    const auto whole = [](const auto& number) -> std::optional<QString> {
        if (!number) return std::nullopt;
        return regional::numberText(std::int64_t{*number});
    };
    if (typeName == "Long") return whole(regional::tryToLong(text));
    if (typeName == "Byte") return whole(regional::tryToByte(text));
    if (typeName == "Integer") return whole(regional::tryToInteger(text));
    if (typeName == "Double") {
        const std::optional<double> number = regional::tryToDouble(text);
        if (!number) return std::nullopt;
        return regional::numberText(*number);
    }
    // Any type name not matched above is parsed as currency.
    const std::optional<db::Currency> number = regional::tryToCurrency(text);
    if (!number) return std::nullopt;
    return regional::numberText(*number);
}

// Always gives false, so callers can return it directly as their result.
bool refuse(QWidget* control, const QString& message) {
    ui::msgBox(message);
    control->setFocus();
    return false;
}

enum class DateText { Date, WithTime, NoDate };

DateText readDate(const QString& text, db::Date& date) {
    const std::optional<db::Date> read = regional::tryToDate(text);
    if (!read) return DateText::NoDate;
    date = *read;
    // The time of day is compared with that of db::Date{0}; any difference marks the text as
    // holding a time.
    if (regional::formatDate(date, "hh:nn:ss") != regional::formatDate(db::Date{0}, "hh:nn:ss"))
        return DateText::WithTime;
    return DateText::Date;
}

}  // namespace

std::optional<db::Date> fieldDate(const QString& text) {
    db::Date date;
    // Empty text, unreadable text and text that includes a time all give nothing.
    if (text.isEmpty() || readDate(text, date) != DateText::Date) return std::nullopt;
    return date;
}

void selectAllText(QWidget* box) { ui::selectAll(box); }

bool validateField(QWidget* control, const QString& typeName, const QString& label) {
    const QString text = controlText(control);
    // Empty text is accepted without being parsed or rewritten.
    if (text.isEmpty()) return true;

    if (typeName == "Double" || typeName == "Long" || typeName == "Byte" || typeName == "Integer" ||
        typeName == "Currency") {
        const std::optional<QString> normal = normalNumberText(text, typeName);
        if (!normal) return refuse(control, label + " must be between\r" + rangeMessage(typeName));
        // The control is rewritten only after the parse succeeds, so rejected text stays for the
        // user to correct.
        setControlText(control, *normal);
        return true;
    }
    if (typeName == "Date") {
        db::Date date;
        switch (readDate(text, date)) {
            case DateText::NoDate:
                return refuse(control, "Invalid Date!");
            case DateText::WithTime:
                return refuse(control, "Please enter only the date!");
            case DateText::Date:
                break;
        }
        setControlText(control, regional::shortDateText(date));
        return true;
    }
    if (typeName == "Time") {
        const std::optional<db::Date> read = regional::tryToDate(text);
        if (!read) return refuse(control, "Invalid Time!");
        const db::Date date = *read;
        // A time-only entry leaves the date part equal to db::Date{0}'s; any other date means the
        // user typed a date as well.
        if (regional::formatDate(date, "mm/dd/yyyy") !=
            regional::formatDate(db::Date{0}, "mm/dd/yyyy"))
            return refuse(control, "Please enter only the time");
        setControlText(control, regional::formatDate(date, "hh:nn:ss AMPM"));
        return true;
    }
    if (typeName == "Date/Time") {
        const std::optional<db::Date> date = regional::tryToDate(text);
        if (!date) return refuse(control, "Invalid Date and/or Time");
        setControlText(
            control, regional::formatDate(*date, regional::shortDatePattern() + " hh:nn:ss AMPM"));
        return true;
    }
    // Unknown type names are not checked at all.
    return true;
}

bool checkFieldRange(QWidget* control, const QString& typeName, const QString& label) {
    if (typeName == "Date")
        return regional::tryToDate(controlText(control)) ? true : refuse(control, "Invalid Date!");
    // Every other name goes through the number parsing; an unknown name is read as currency.
    if (normalNumberText(controlText(control), typeName)) return true;
    return refuse(control, label + " must be between\r" + rangeMessage(typeName));
}

bool isFieldEmpty(QWidget* control, const QString& what) {
    // Blanks only: a tab or a line break is content.
    if (!controlText(control).remove(QLatin1Char(' ')).isEmpty()) return false;
    ui::msgBox("Please enter " + what);
    return true;
}
