#include "supervisor/reports/WeeklyHoursRep.h"

#include <array>
#include <vector>

#include "core/Regional.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/ReportTable.h"
#include "supervisor/reporting/Reports.h"
#include "supervisor/reports/WeekPunches.h"

namespace supervisor {

namespace {

using DayMinutes = std::array<double, 7>;

struct EmployeeWeek {
    QString name;
    DayMinutes minutes{};
};

// The day heads by the system's day number (1 Sunday to 7 Saturday): the
// text printed and the text whose width right-aligns it at its column, so
// that "Sunday" ends one blank short of the edge and "  Wednesday" two
// blanks beyond it.
struct DayHead {
    const char* text;
    const char* width;
};
constexpr std::array<DayHead, 8> kDayHeads = {{{"", ""},
                                               {"Sunday", "Sunday "},
                                               {"Monday", "Monday"},
                                               {"Tuesday", "Tuesday"},
                                               {"  Wednesday", "Wednesday"},
                                               {"Thursday", "Thursday"},
                                               {"Friday", "Friday"},
                                               {"Saturday", "Saturday"}}};

// The right edge of day column k (0 to 6) as a fraction of the page width;
// column 7 is the week total at the right edge.
double columnEdge(int k) { return k == 7 ? 1.0 : 0.3 + 0.1 * k; }

// The table's body and totals sizes, before its type gets smaller.
constexpr double kBodySize = 12;
constexpr double kTotalsSize = 18;

// The heads of the week starting at `week`, in their columns' order.
std::array<DayHead, 7> dayHeads(QDate week) {
    // The system numbers the days from Sunday = 1; Qt from Monday = 1.
    const int first = week.dayOfWeek() % 7 + 1;
    std::array<DayHead, 7> heads{};
    for (int i = 0; i < 7; ++i)
        heads[static_cast<std::size_t>(i)] =
            kDayHeads[static_cast<std::size_t>((first + i - 1) % 7 + 1)];
    return heads;
}

// The factor of the table's type: on a page too narrow for the heads at
// the body's size ("  Wednesday" wider than a column on A4), the table's
// type gets smaller so that the heads keep their gap.
double tableType(print::PageSurface& s, QDate week) {
    const double width = s.scaleWidth();
    const std::array<DayHead, 7> days = dayHeads(week);
    const bool underline = s.fontUnderline();
    s.setFontUnderline(true);  // as the heads are: their blanks count
    const double size = tableTypeSize(s, kBodySize, [&](const print::PageSurface& probe) {
        std::vector<InkSpan> line{textInk(probe, QStringLiteral("Employee Name")).at(0)};
        for (int i = 0; i < 7; ++i) {
            const DayHead& day = days[static_cast<std::size_t>(i)];
            line.push_back(
                textInk(probe, day.text).at(columnEdge(i) * width - probe.textWidth(day.width)));
        }
        const QString total = QStringLiteral("Total");
        line.push_back(textInk(probe, total).at(width - probe.textWidth(total)));
        return keepApart(line, textGap(probe));
    });
    s.setFontUnderline(underline);
    return size / kBodySize;
}

// The day of a time within the week: 0 is the week start's weekday.
int dayOf(db::Date time, QDate week) {
    return (regional::toDateTime(time).date().dayOfWeek() - week.dayOfWeek() + 7) % 7;
}

QString hoursText(double minutes) {
    return regional::formatNumber(minutes / 60, regional::NumberFormat::Fixed);
}

// The employee whose punches start at `position`, read up to the next
// employee's; `position` moves past them.
EmployeeWeek nextEmployee(const std::vector<WeekPunch>& punches, std::size_t& position, QDate week,
                          const EmployeeNames& names) {
    const db::Date start = db::Date::fromDate(week);
    const db::Date end = db::Date::fromDate(week.addDays(7));
    EmployeeWeek employee;
    employee.name = names.nameLine(punches[position].employee);
    int nesting = 0;
    db::Date opened;
    db::Date lastOut;
    const std::size_t stop = blockEnd(punches, position);
    for (; position < stop; ++position) {
        const WeekPunch& punch = punches[position];
        if (punch.inOut == kClockIn) {
            // Clocked in since before the week: from its start to the last
            // clock-out that had no clock-in.
            if (nesting < 0) {
                employee.minutes[dayOf(lastOut, week)] +=
                    static_cast<double>(regional::minutesBetween(start, lastOut));
                nesting = 0;
            }
            if (nesting == 0) opened = punch.time;
            ++nesting;
        } else if (punch.inOut == kClockOut) {
            --nesting;
            lastOut = punch.time;
            if (nesting == 0)
                employee.minutes[dayOf(punch.time, week)] +=
                    static_cast<double>(regional::minutesBetween(opened, punch.time));
        }
    }
    // Still clocked in at the week's end: up to the end, on its last day.
    if (nesting > 0)
        employee.minutes[6] += static_cast<double>(regional::minutesBetween(opened, end));
    return employee;
}

// A value right-aligned at column k's edge. The totals row's 18 points
// make a plant's week figures ("1440.00") wider than a column, running
// them into the neighbour's: such a value alone is printed smaller, on
// the line's foot, and the line keeps its height.
void printValueAt(print::PageSurface& s, int k, const QString& text) {
    const double next = s.currentY() + s.textHeight(QStringLiteral("P"));
    printFitted(s, text, 0.1 * s.scaleWidth() - s.textWidth(QStringLiteral(" ")),
                [&] { printRightAt(s, columnEdge(k), text); });
    s.setCurrentY(next);
}

// A row: the name at the left, each day's hours and the week's total
// right-aligned at their columns.
void hoursRow(print::PageSurface& s, const QString& name, const DayMinutes& minutes) {
    s.setCurrentX(0);
    s.print({name});
    double total = 0;
    for (int k = 0; k < 7; ++k) {
        lineBack(s);
        printValueAt(s, k, hoursText(minutes[static_cast<std::size_t>(k)]));
        total += minutes[static_cast<std::size_t>(k)];
    }
    lineBack(s);
    printValueAt(s, 7, hoursText(total));
}

// The totals block: a double rule, then "Total" and the sums at 18 points
// (in the table's type).
void totalsBlock(print::PageSurface& s, const DayMinutes& totals, QDate week) {
    const double type = tableType(s, week);
    doubleRule(s);
    s.setCurrentX(0);
    s.setFontSize(kTotalsSize * type);
    hoursRow(s, "Total", totals);
}

void addTo(DayMinutes& totals, const DayMinutes& minutes) {
    for (std::size_t k = 0; k < totals.size(); ++k) totals[k] += minutes[k];
}

}  // namespace

QString weeklyHoursTitle(QDate week) { return weekTitle("Employee Hours Summary", week); }

QVariantList WeeklyHoursInputs::toInputs() const { return {week}; }

WeeklyHoursInputs WeeklyHoursInputs::fromInputs(const ReportInputs& in) { return {in[1].toDate()}; }

void weeklyHoursRepHeader(print::PageSurface& s, QDate week) {
    printHeader(s, {weeklyHoursTitle(week)});
    s.setCurrentX(0);
    // The rows below the heads keep their size.
    s.setFontSize(kBodySize * tableType(s, week));
    s.setFontUnderline(true);
    s.print({"Employee Name"});
    const std::array<DayHead, 7> heads = dayHeads(week);
    for (int i = 0; i < 7; ++i) {
        const DayHead& head = heads[static_cast<std::size_t>(i)];
        lineBack(s);
        s.setCurrentX(columnEdge(i) * s.scaleWidth() - s.textWidth(head.width));
        s.print({head.text});
    }
    lineBack(s);
    printRightAt(s, columnEdge(7), "Total");
    s.setFontUnderline(false);
}

bool WeeklyHoursRep(const ReportOutput& output, QDate week) {
    return ReportPass::run(output, [week](ReportPass& pass) {
        pass.progressShow("Generating Weekly Hours Report:");
        const std::vector<WeekPunch> punches = weekPunches(week);
        if (punches.empty()) pass.nothingToPrint(kNoWeekPunches);
        const EmployeeNames names = EmployeeNames::read();
        const int count = static_cast<int>(punches.size());
        pass.progressSet(0, count);

        print::PageSurface& s = pass.surface();
        setUpSurface(s, kBodySize);
        weeklyHoursRepHeader(s, week);
        DayMinutes totals{};
        for (std::size_t position = 0; position < punches.size();) {
            // A page entry is the position of the first punch of the
            // employee that opens the page.
            const std::size_t first = position;
            const EmployeeWeek employee = nextEmployee(punches, position, week, names);
            for (std::size_t step = first; step < position; ++step) pass.progressUpdate();
            if (pass.pageFull(0.9, 0.7)) {
                pass.pageBreak(pageEndsBefore(first));
                weeklyHoursRepHeader(s, week);
            }
            hoursRow(s, employee.name, employee.minutes);
            addTo(totals, employee.minutes);
        }
        totalsBlock(s, totals, week);
        pass.finish(pageEndsBefore(count), [week](FrmReport& window) { window.week_load(week); });
    });
}

void weeklyHoursRepPart(ReportSurface& report, QDate week) {
    const std::vector<WeekPunch> punches = weekPunches(week);
    if (punches.empty()) report.nothingToDraw(kNoWeekPunches);
    const EmployeeNames names = EmployeeNames::read();
    print::PageSurface& s = report;
    topOfPage(s, kBodySize);
    weeklyHoursRepHeader(s, week);
    // The employees the layout put on this page, and their totals.
    const ReportSurface::Rows rows = report.pageRows(static_cast<qsizetype>(punches.size()));
    DayMinutes totals{};
    for (auto position = static_cast<std::size_t>(rows.from);
         position < static_cast<std::size_t>(rows.to);) {
        const EmployeeWeek employee = nextEmployee(punches, position, week, names);
        hoursRow(s, employee.name, employee.minutes);
        addTo(totals, employee.minutes);
    }
    totalsBlock(s, totals, week);
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
