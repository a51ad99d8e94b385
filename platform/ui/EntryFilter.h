#pragma once

#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ui {

// What a numeric box does when its text becomes empty: some boxes take it
// silently, others beep (empty text does not read as a number) and stay empty.
enum class EmptyText { Accepted, Beeps };

// The keystroke filter of numeric and length-limited boxes: an edit that
// would leave text that is not a number (in the user's locale) or that is too
// long is refused with a beep, so the text stays as it was.
class EntryFilter : public QValidator {
    Q_OBJECT

public:
    struct Rules {
        bool numeric = false;
        int maxLength = -1;  // -1: no limit
    };

    EntryFilter(QLineEdit* box, Rules rules);

    State validate(QString& input, int& pos) const override;
    // Whether a whole text passes the rules; empty text always does.
    bool accepts(const QString& text) const;

private:
    Rules m_rules;
    QString m_lastText;
};

// Whether the whole text reads as a number in the user's locale.
bool readsAsNumber(const QString& text);

void numericEntry(QLineEdit* box, EmptyText empty = EmptyText::Accepted, int maxLength = -1);
void numericEntry(QComboBox* box, EmptyText empty = EmptyText::Accepted, int maxLength = -1);
void lengthLimit(QLineEdit* box, int maxLength);
void lengthLimit(QComboBox* box, int maxLength);

// Selects the whole text of a text box (or of an editable combo box).
void selectAll(QWidget* box);
// Makes the box select its whole text whenever it gets the focus, so that
// typing replaces the old value.
void selectAllOnFocus(QWidget* box);

}  // namespace ui
