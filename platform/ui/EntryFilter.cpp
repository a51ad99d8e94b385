/*
 * Fits line edits and combo boxes with keystroke validators and select-all-on-focus behaviour.
 * EntryFilter follows the box's text through textChanged, and validate checks each proposed edit
 * against the rules and that last text, beeping when it refuses. numericEntry and lengthLimit
 * create a filter owned by the box, optionally beeping when the text becomes empty;
 * selectAllOnFocus installs an event filter that the box also owns.
 */
#include "platform/ui/EntryFilter.h"

#include <cmath>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/Beep.h"

namespace ui {

namespace {

QLineEdit* lineEditOf(QComboBox* box) {
    // A combo that cannot be edited is made editable, so that it has a line edit to filter.
    if (!box->isEditable()) box->setEditable(true);
    return box->lineEdit();
}

void install(QLineEdit* box, EntryFilter::Rules rules, EmptyText empty) {
    // The validator is parented to the box and is deleted with it.
    box->setValidator(new EntryFilter(box, rules));
    if (empty == EmptyText::Beeps) {
        // The filter accepts empty text, so this beep comes after the change and the box stays
        // empty.
        QObject::connect(box, &QLineEdit::textChanged, box, [](const QString& text) {
            if (text.isEmpty()) beep();
        });
    }
}

// Selects the whole text on focus. A click that gave the focus would move
// the caret and lose the selection, so it is selected again after the click.
class SelectAllOnFocus : public QObject {
public:
    explicit SelectAllOnFocus(QWidget* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                // Only a focus gained by a click arms the reselect on the next button release.
                m_clickFocus = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
                selectAll(m_box);
                break;
            case QEvent::MouseButtonRelease:
                if (m_clickFocus) {
                    m_clickFocus = false;
                    // This checks line edits only, including a combo's line edit when the filter
                    // is installed on it.
                    if (auto* edit = qobject_cast<QLineEdit*>(watched);
                        edit && !edit->hasSelectedText())
                        selectAll(m_box);
                }
                break;
            default:
                break;
        }
        // Events are only watched, never consumed.
        return false;
    }

private:
    QWidget* m_box;
    bool m_clickFocus = false;
};

}  // namespace

EntryFilter::EntryFilter(QLineEdit* box, Rules rules)
    : QValidator(box), m_rules(rules), m_lastText(box->text()) {
    // Every change is followed, including text set by code, so validate compares against what the
    // box really holds.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_lastText = text; });
}

bool readsAsNumber(const QString& text) {
    bool ok = false;
    // Surrounding spaces are trimmed before reading; isfinite refuses values that parse but are
    // not finite.
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

bool EntryFilter::accepts(const QString& text) const {
    // Example: with a limit of 5, "123456" is refused whatever it contains.
    if (m_rules.maxLength >= 0 && text.size() > m_rules.maxLength) return false;
    if (text.isEmpty()) return true;
    return !m_rules.numeric || readsAsNumber(text);
}

QValidator::State EntryFilter::validate(QString& input, int& pos) const {
    // The text as it stands is never refused (the box asks when it checks
    // itself); nor is shortening a text that code set against the rules, so
    // that the user can still correct it.
    if (input == m_lastText || accepts(input)) return Acceptable;
    // Example: code set "abcdefg" against a limit of 5; deleting to "abcdef" is accepted although
    // it is still too long, while typing another character is refused.
    if (!accepts(m_lastText) && input.size() < m_lastText.size()) return Acceptable;
    // Invalid makes the line edit keep its old text.
    beep();
    return Invalid;
}

void numericEntry(QLineEdit* box, EmptyText empty, int maxLength) {
    install(box, {true, maxLength}, empty);
}

void numericEntry(QComboBox* box, EmptyText empty, int maxLength) {
    install(lineEditOf(box), {true, maxLength}, empty);
}

void lengthLimit(QLineEdit* box, int maxLength) {
    install(box, {false, maxLength}, EmptyText::Accepted);
}

void lengthLimit(QComboBox* box, int maxLength) {
    install(lineEditOf(box), {false, maxLength}, EmptyText::Accepted);
}

void selectAll(QWidget* box) {
    // Widgets of other kinds are left as they are.
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // A combo that is not editable has no line edit and nothing is selected.
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
        spin->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->selectAll();
    }
}

void selectAllOnFocus(QWidget* box) {
    auto* filter = new SelectAllOnFocus(box);
    box->installEventFilter(filter);
    // Focus and clicks also reach a combo's line edit, so the same filter watches it as well.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

}  // namespace ui
