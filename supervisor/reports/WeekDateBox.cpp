/*
 * Keeps the week date box on a week start. The event filter catches the user leaving the box,
 * validates the text and rewrites a valid date as its week's start. week() derives the week again
 * at Print, refusing an empty, invalid or unreachable one. weekInReach, shared by both paths,
 * applies the periodInReach limit.
 */
#include "supervisor/reports/WeekDateBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/MainClasses.h"
#include "core/Regional.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/reports/ReportPeriod.h"

namespace supervisor {

namespace {

QString dateText(QDate day) { return regional::shortDateText(db::Date::fromDate(day)); }

// The start of the week of a box's date; none when no report can reach that
// week.
std::optional<QDate> weekInReach(const std::optional<db::Date>& date) {
    if (!date) return std::nullopt;
    // weekStart moves the date back to the configured first day. The week then runs from start to
    // start plus 6, and periodInReach refuses it when, for example, it holds December 31, 9999.
    const QDate start = weekStart(regional::toDateTime(*date).date());
    if (!periodInReach(start, start.addDays(6))) return std::nullopt;
    return start;
}

}  // namespace

QDate weekStart(QDate day) { return weekStartDate(QDateTime(day, QTime(0, 0))).date(); }

WeekDateBox::WeekDateBox(QWidget* dialog, const QString& caption, const QString& field)
    : QObject(dialog), m_field(field) {
    m_box = ui::entryBox(dialog, "txtDate");
    m_box->setText(dateText(weekStart(ui::today())));
    m_label = ui::labelFor(m_box, caption, "Label2");
    m_box->installEventFilter(this);
}

bool WeekDateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && ui::userLeftBox(watched, event)) on_txtDate_left();
    // Returning the base filter's answer lets the event still reach the box.
    return QObject::eventFilter(watched, event);
}

void WeekDateBox::on_txtDate_left() {
    // Text that validateField refuses, and an empty box, are left untouched here; only a real date
    // goes on to be snapped or refused.
    if (!validateField(m_box, "Date", m_field) || m_box->text().isEmpty()) return;
    if (const std::optional<QDate> week = weekInReach(fieldDate(m_box->text())))
        m_box->setText(dateText(*week));
    else
        refuse();
}

std::optional<QDate> WeekDateBox::week() const {
    const std::optional<QDate> week = weekInReach(fieldDate(m_box->text()));
    if (!week) refuse();
    return week;
}

void WeekDateBox::refuse() const {
    ui::msgBox("Invalid Date!");
    m_box->setFocus();
}

}  // namespace supervisor
