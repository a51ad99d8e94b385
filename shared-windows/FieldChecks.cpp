#include "shared-windows/FieldChecks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"

namespace {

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

QString rangeMessage(const QString& typeName) {
    if (typeName == "Double") return "-1.79769313486232 * 10^308 and 1.79769313486232 * 10^308 !";
    if (typeName == "Long") return "-2,147,483,648 and 2,147,483,647 !";
    if (typeName == "Byte") return "0 and 255 !";
    if (typeName == "Integer") return "-32,768 and 32,767 !";
    return "-$922,337,203,685,477.5808 to $922,337,203,685,477.5807 !";
}

// The converted number in its default text form; throws on a failed conversion.
QString normalNumberText(const QString& text, const QString& typeName) {
    if (typeName == "Double") return regional::numberText(regional::toDouble(text));
    if (typeName == "Long") return regional::numberText(std::int64_t{regional::toLong(text)});
    if (typeName == "Byte") return regional::numberText(std::int64_t{regional::toByte(text)});
    if (typeName == "Integer") return regional::numberText(std::int64_t{regional::toInteger(text)});
    return regional::numberText(regional::toCurrency(text));
}

bool refuse(QWidget* control, const QString& message) {
    ui::msgBox(message);
    control->setFocus();
    return false;
}

enum class DateText { Date, WithTime, NoDate };

DateText readDate(const QString& text, db::Date& date) {
    try {
        date = regional::toDate(text);
    } catch (const db::DbError&) {
        return DateText::NoDate;
    }
    if (regional::formatDate(date, "hh:nn:ss") != regional::formatDate(db::Date{0}, "hh:nn:ss"))
        return DateText::WithTime;
    return DateText::Date;
}

}  // namespace

std::optional<db::Date> fieldDate(const QString& text) {
    db::Date date;
    if (text.isEmpty() || readDate(text, date) != DateText::Date) return std::nullopt;
    return date;
}

void selectAllText(QWidget* box) { ui::selectAll(box); }

bool validateField(QWidget* control, const QString& typeName, const QString& label) {
    const QString text = controlText(control);
    if (text.isEmpty()) return true;

    if (typeName == "Double" || typeName == "Long" || typeName == "Byte" || typeName == "Integer" ||
        typeName == "Currency") {
        try {
            setControlText(control, normalNumberText(text, typeName));
            return true;
        } catch (const db::DbError&) {
            return refuse(control, label + " must be between\r" + rangeMessage(typeName));
        }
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
        db::Date date;
        try {
            date = regional::toDate(text);
        } catch (const db::DbError&) {
            return refuse(control, "Invalid Time!");
        }
        if (regional::formatDate(date, "mm/dd/yyyy") !=
            regional::formatDate(db::Date{0}, "mm/dd/yyyy"))
            return refuse(control, "Please enter only the time");
        setControlText(control, regional::formatDate(date, "hh:nn:ss AMPM"));
        return true;
    }
    if (typeName == "Date/Time") {
        try {
            const db::Date date = regional::toDate(text);
            setControlText(control, regional::formatDate(
                                        date, regional::shortDatePattern() + " hh:nn:ss AMPM"));
            return true;
        } catch (const db::DbError&) {
            return refuse(control, "Invalid Date and/or Time");
        }
    }
    return true;
}

bool checkFieldRange(QWidget* control, const QString& typeName, const QString& label) {
    try {
        normalNumberText(controlText(control), typeName);
        return true;
    } catch (const db::DbError&) {
        return refuse(control, label + " must be between\r" + rangeMessage(typeName));
    }
}

bool isFieldEmpty(QWidget* control, const QString& what) {
    // Blanks only: a tab or a line break is content.
    if (!controlText(control).remove(QLatin1Char(' ')).isEmpty()) return false;
    ui::msgBox("Please enter " + what);
    return true;
}
