/*
 * Builds the employee hours detail. weekPunches supplies the week's punches in employee blocks,
 * whose ends blockEnd finds. pairOf matches each clock-in with a clock-out in its block, and
 * pairLines draws the pair. The print pass walks every punch, checking for a full page before each
 * name line and each pair and recording the punch position it broke at. The preview drawer draws
 * one page's range of punch positions. Both passes count progress and pages by punches, not by
 * printed lines.
 */
#include "supervisor/reports/DetailHoursRep.h"

#include <vector>

#include "core/Regional.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"
#include "supervisor/reports/WeekPunches.h"

namespace supervisor {

namespace {

constexpr const char* kTimeFormat = "ddd mm/dd hh:nn:ss";

// The pair of the clock-in at `clockIn`: its clock-out is the earliest
// later punch (to the second) of its employee block, before `blockEnd`,
// that is a clock-out of the same job. The rows read are searched, not the
// database again.
struct Pair {
    QString job;
    QString description;
    db::Date start;
    std::optional<db::Date> end;
};

// Searching only up to blockEnd keeps a clock-out of another employee from pairing. The clock-out
// must be strictly later by its `days` value. The description comes from the clock-out; with none
// found, `end` stays empty and the description empty.
Pair pairOf(const std::vector<WeekPunch>& punches, std::size_t clockIn, std::size_t blockEnd) {
    const WeekPunch& in = punches[clockIn];
    Pair pair{in.job, {}, in.time, std::nullopt};
    for (std::size_t i = clockIn + 1; i < blockEnd; ++i) {
        const WeekPunch& out = punches[i];
        if (out.inOut == kClockOut && sameId(out.job, in.job) && out.time.days > in.time.days) {
            pair.end = out.time;
            pair.description = out.description;
            break;
        }
    }
    return pair;
}

void nameLine(print::PageSurface& s, const QString& name) {
    s.setFontSize(12);
    s.setCurrentX(0);
    s.print({name});
}

// A pair on two lines: the job and the description; the start, the end and
// the hours.
void pairLines(print::PageSurface& s, const Pair& pair) {
    const double w = s.scaleWidth();
    s.setFontSize(12);
    s.setFontBold(false);
    s.setCurrentX(0.1 * w);
    s.print({pair.job});
    lineBack(s);
    s.setCurrentX(0.3 * w);
    s.print({pair.description});
    s.setCurrentX(0.2 * w);
    s.print({regional::formatDate(pair.start, kTimeFormat)});
    lineBack(s);
    s.setCurrentX(0.5 * w);
    // Without an end the pair shows "Unknown" and returns before the hours column, which stays
    // empty.
    s.print({pair.end ? regional::formatDate(*pair.end, kTimeFormat) : QStringLiteral("Unknown")});
    if (!pair.end) return;
    lineBack(s);
    // For example 90 minutes print as 1.5 hours in the Fixed format.
    const double minutes = static_cast<double>(regional::minutesBetween(pair.start, *pair.end));
    printRightAt(s, 1.0, regional::formatNumber(minutes / 60, regional::NumberFormat::Fixed));
}

}  // namespace

QVariantList DetailHoursInputs::toInputs() const {
    // A Null input stands for all employees; fromInputs turns it back into none.
    return {week, employee ? QVariant(*employee) : QVariant()};
}

DetailHoursInputs DetailHoursInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toDate(), in[2].isNull() ? std::nullopt : std::optional(in[2].toString())};
}

QString detailHoursTitle(QDate week) { return weekTitle("Employee Hours Detail", week); }

// The heads stand at the same X positions pairLines uses: the name at 0, then job and description,
// then start, end and hours.
void detailHoursRepHeader(print::PageSurface& s, QDate week) {
    printHeader(s, {detailHoursTitle(week)});
    const double w = s.scaleWidth();
    s.setCurrentX(0);
    s.setFontSize(12);
    s.setFontBold(true);
    s.print({"Employee Name"});
    s.setCurrentX(0.1 * w);
    s.print({"Job Number"});
    lineBack(s);
    s.setCurrentX(0.3 * w);
    s.print({"Work Description"});
    s.setCurrentX(0.2 * w);
    s.print({"Start Time"});
    lineBack(s);
    s.setCurrentX(0.5 * w);
    s.print({"End Time"});
    lineBack(s);
    printRightAt(s, 1.0, "Hours");
    s.setFontBold(false);
    rule(s);
    // An empty line before the first row.
    s.setCurrentX(0);
    s.setCurrentY(s.currentY() + s.textHeight("P"));
}

// Progress runs to the punch count, one step per punch, clock-in or not.
bool DetailHoursRep(const ReportOutput& output, QDate week,
                    const std::optional<QString>& employee) {
    return ReportPass::run(output, [week, employee](ReportPass& pass) {
        pass.progressShow("Generating Detail Hours Report:");
        const std::vector<WeekPunch> punches = weekPunches(week, employee);
        if (punches.empty()) pass.nothingToPrint(kNoWeekPunches);
        const EmployeeNames names = EmployeeNames::read();
        const int count = static_cast<int>(punches.size());
        pass.progressSet(0, count);

        print::PageSurface& s = pass.surface();
        setUpSurface(s, 12);
        if (pass.isPrinter()) s.reduceScaleHeight(1);
        detailHoursRepHeader(s, week);
        // Before a name line and before a pair. The page drawer draws the
        // row the break happened at as the last of the page before.
        const auto breakWhenFull = [&](std::size_t position) {
            if (!pass.pageFull(0.9, 0.8)) return;
            pass.pageBreak(pageEndsWith(position));
            detailHoursRepHeader(s, week);
        };
        // Each outer pass handles one employee block; the inner loop leaves `position` at the
        // block's end.
        for (std::size_t position = 0; position < punches.size();) {
            const std::size_t end = blockEnd(punches, position);
            s.setFontSize(12);
            breakWhenFull(position);
            nameLine(s, names.nameLine(punches[position].employee));
            for (; position < end; ++position) {
                if (punches[position].inOut == kClockIn) {
                    breakWhenFull(position);
                    pairLines(s, pairOf(punches, position, end));
                }
                pass.progressUpdate();
            }
        }
        // The last page ends after the final punch.
        pass.finish(pageEndsBefore(count),
                    [week, employee](FrmReport& window) { window.detail_load(week, employee); });
    });
}

// Draws the current preview page over punch positions [from, to). The inner loop also stops at
// `to`, cutting a block at the page's end. pairOf still searches to the block's end, so a clock-in
// near the end of a page keeps a clock-out that falls past it.
void detailHoursRepPart(ReportSurface& report, QDate week, const std::optional<QString>& employee) {
    const std::vector<WeekPunch> punches = weekPunches(week, employee);
    if (punches.empty()) report.nothingToDraw(kNoWeekPunches);
    const EmployeeNames names = EmployeeNames::read();
    print::PageSurface& s = report;
    topOfPage(s, 12);
    detailHoursRepHeader(s, week);
    const ReportSurface::Rows rows = report.pageRows(static_cast<qsizetype>(punches.size()));
    // Every page begins with a name line, also inside an employee's punches.
    for (auto position = static_cast<std::size_t>(rows.from);
         position < static_cast<std::size_t>(rows.to);) {
        const std::size_t end = blockEnd(punches, position);
        nameLine(s, names.nameLine(punches[position].employee));
        for (; position < end && position < static_cast<std::size_t>(rows.to); ++position)
            if (punches[position].inOut == kClockIn) pairLines(s, pairOf(punches, position, end));
    }
    // The footer carries the page number.
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
