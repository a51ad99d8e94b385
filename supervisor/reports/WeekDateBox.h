#pragma once

#include <optional>

#include <QDate>
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace supervisor {

// The week date box of the weekly report dialogs: the text box "txtDate"
// with its label "Label2" ("Enter Week Starting Date:"). It opens with the
// week start of today; it selects its whole text when it gets the focus;
// when the user leaves it, validateField checks it as a "Date" with the
// field's label and a date moves back to its week's start, as short-date
// text (so leaving it again changes nothing); a date whose week no report
// can reach (periodInReach) is refused with "Invalid Date!" as a date that
// is none, keeping its text. An empty box stays empty.
class WeekDateBox : public QObject {
public:
    explicit WeekDateBox(QWidget* dialog, const QString& caption = "Enter Week Starting Date:",
                         const QString& field = "Week Starting Date");

    QLabel* label() const { return m_label; }
    QLineEdit* box() const { return m_box; }

    // The week to print, at Print: the start of the week of the date in the
    // box; none after "Invalid Date!" when the box is empty, holds no date
    // or a date whose week no report can reach, with the focus back in the
    // box.
    std::optional<QDate> week() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_txtDate_left();
    void refuse() const;

    QString m_field;
    QLabel* m_label;
    QLineEdit* m_box;
};

// The start of the week of a day, by the configured first day of the week.
QDate weekStart(QDate day);

}  // namespace supervisor
