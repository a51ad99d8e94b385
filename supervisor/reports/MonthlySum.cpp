/*
 * Builds the dialog that picks a month and a year and runs the manufacturing report over that
 * whole month. The constructor fills the month list and the year box from today and places them in
 * one row above the dialog's content. reportToPrint turns the choice into the month's first and
 * last days, then returns a run of ManufacturingRep together with its title.
 */
#include "supervisor/reports/MonthlySum.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/Widgets.h"
#include "supervisor/reports/ManufacturingRep.h"
#include "supervisor/reports/ReportPeriod.h"

namespace supervisor {

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

}  // namespace

MonthlySum::MonthlySum(OfficeHost& host)
    : ReportDialog(host, {.name = "MonthlySum",
                          .caption = "Monthly Manufacturing Report",
                          .twips = {6000, 1455}}) {
    m_cmbMonth = ui::named<QComboBox>(this, "cmbMonth");
    // Each item carries its month number, 1 to 12, which reportToPrint reads back.
    for (int month = 1; month <= 12; ++month) m_cmbMonth->addItem(kMonths[month - 1], month);
    const QDate today = ui::today();
    // Today's month sits at index month - 1.
    m_cmbMonth->setCurrentIndex(today.month() - 1);
    m_txtDate = ui::entryBox(this, "txtDate");
    m_txtDate->setText(QString::number(today.year()));
    ui::numericEntry(m_txtDate, ui::EmptyText::Beeps, 4);
    QLabel* label2 = ui::labelFor(m_cmbMonth, "Enter Month:", "Label2");
    auto* row = new QHBoxLayout;
    row->addWidget(label2);
    row->addWidget(m_cmbMonth);
    row->addWidget(m_txtDate);
    content()->insertLayout(0, row);
}

ReportDialog::Run MonthlySum::reportToPrint() {
    // Only exactly four digits make a date. Fewer digits, or an empty box, leave both dates
    // invalid, and they are passed on to periodInReach in that state.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString year = m_txtDate->text();
    const QDate start = fourDigits.match(year).hasMatch()
                            ? QDate(year.toInt(), m_cmbMonth->currentData().toInt(), 1)
                            : QDate();
    const QDate end =
        start.isValid() ? monthEndDate(QDateTime(start, QTime(0, 0))).date() : QDate();
    if (!periodInReach(start, end)) {
        ui::msgBox("Invalid Date!");
        m_txtDate->setFocus();
        // An empty Run prints nothing; focus goes back to the year box.
        return {};
    }
    // The title comes from the same dates. The 1st to the last day is at least 27 days, which is
    // more than 10, so the title is always the month's.
    return {
        [start, end](const ReportOutput& output) { return ManufacturingRep(output, start, end); },
        manufacturingTitle(start, end)};
}

}  // namespace supervisor
