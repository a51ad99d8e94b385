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

namespace supervisor {

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// The first year a date can hold.
constexpr int kFirstYear = 100;

}  // namespace

MonthlySum::MonthlySum(OfficeHost& host)
    : ReportDialog(host, {.name = "MonthlySum",
                          .caption = "Monthly Manufacturing Report",
                          .twips = {6000, 1455}}) {
    m_cmbMonth = ui::named<QComboBox>(this, "cmbMonth");
    for (int month = 1; month <= 12; ++month) m_cmbMonth->addItem(kMonths[month - 1], month);
    const QDate today = ui::today();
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
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString year = m_txtDate->text();
    if (!fourDigits.match(year).hasMatch() || year.toInt() < kFirstYear) {
        ui::msgBox("Invalid Date!");
        m_txtDate->setFocus();
        return {};
    }
    const QDate start(year.toInt(), m_cmbMonth->currentData().toInt(), 1);
    const QDate end = monthEndDate(QDateTime(start, QTime(0, 0))).date();
    return
        [start, end](const ReportOutput& output) { return ManufacturingRep(output, start, end); };
}

}  // namespace supervisor
