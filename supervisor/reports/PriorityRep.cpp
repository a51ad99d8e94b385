/*
 * Draws the priority summary in two ways: as a pass on the printer or the preview, with page
 * breaks and progress, and as a single preview page on demand. drawGroups walks the rows from
 * prioritySplits and treats each run of equal first keys as a group, and each run of equal second
 * keys within it as a sub-group when grouped. It prints a head for each group and sub-group and,
 * with detail, one line per row. The two ways differ only in the Drawing they pass in. Both begin
 * each page with priorityTopOfPage and priorityRepHeader.
 */
#include "supervisor/reports/PriorityRep.h"

#include <functional>
#include <vector>

#include "core/Regional.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"
#include "supervisor/reports/PriorityCells.h"
#include "supervisor/reports/PrioritySplits.h"

namespace supervisor {

namespace {

// A missing key prints as empty text.
QString keyText(const PriorityKey& key) { return key ? QString::number(*key) : QString(); }

// A head line: the key at `at`, the hours ending at 0.85 and the income at
// the right edge of the page.
void headLine(print::PageSurface& s, double at, const PriorityKey& key, const HeadSums& sums) {
    cellAt(s, at, keyText(key));
    cellEndingAt(s, 0.85, hoursCell(sums.total));
    cellEndingAt(s, 1.0, incomeCell(sums.income));
    endLine(s);
}

// Columns: job 0.10 to 0.18, inventory 0.18 to 0.30, description 0.30 to 0.66, remaining quantity
// at 0.66, "X" at 0.73 when cut, hours ending at 0.85, income at the right edge.
void detailLine(print::PageSurface& s, const PrioritySplit& line) {
    cellWithin(s, 0.10, 0.18, regional::plainText(line.number));
    cellWithin(s, 0.18, 0.30, regional::plainText(line.invno));
    cellWithin(s, 0.30, 0.66, descriptionCell(line.description));
    cellAt(s, 0.66, numberCell(line.rem));
    if (line.cut) cellAt(s, 0.73, QStringLiteral("X"));
    cellEndingAt(s, 0.85, hoursCell(line.total));
    cellEndingAt(s, 1.0, incomeCell(line.income));
    endLine(s);
}

// What a page-break test did: nothing, a new page on which the printer goes
// on, or a new preview page, which begins with the group head again.
enum class Break { None, GoOn, Restart };

// How the groups are drawn: by the pass, at 12 points with a blank line
// before each group head, testing for page breaks and stepping the
// progress; by the page drawer, with its heads at 14 points and without the
// blank line.
struct Drawing {
    print::PageSurface& s;
    const PriorityChoice& choice;
    const std::vector<PrioritySplit>& lines;
    // The defaults are the pass's; priorityRepPart sets 14 points and no blank line.
    double headSize = 12;
    bool blankBeforeGroup = true;
    // The test for room for k more lines before the row at a position.
    std::function<Break(double k, std::size_t position)> breakBefore = [](double, std::size_t) {
        return Break::None;
    };
    std::function<void()> step = [] {};
};

void groupHead(const Drawing& d, const PriorityKey& group) {
    print::PageSurface& s = d.s;
    if (d.blankBeforeGroup) lineDown(s);
    s.setFontSize(d.headSize);
    s.setFontBold(true);
    // The head shows priorityHeadSums for the whole group, not only for the rows drawn on this
    // page.
    headLine(s, 0, group, priorityHeadSums(d.choice, group));
    s.setFontBold(false);
    s.setFontSize(12);
    rule(s);
    s.setCurrentX(0);
    // Without detail, a blank line follows the group's rule.
    if (!d.choice.detail) lineDown(s);
}

void subGroupHead(const Drawing& d, const PriorityKey& group, const PriorityKey& subGroup) {
    print::PageSurface& s = d.s;
    const HeadSums sums = priorityHeadSums(d.choice, group, subGroup);
    // With detail, each sub-group gets a blank line before it and an indented rule under it.
    // Without detail, its head line stands alone.
    if (d.choice.detail) lineDown(s);
    s.setFontSize(d.headSize);
    headLine(s, 0.05, subGroup, sums);
    s.setFontSize(12);
    if (!d.choice.detail) return;
    s.setCurrentX(0.05 * s.scaleWidth());
    rule(s);
    s.setCurrentX(0);
    lineDown(s);
}

// Draws the groups of the rows from `from` up to `to`.
void drawGroups(const Drawing& d, std::size_t from, std::size_t to) {
    const std::vector<PrioritySplit>& lines = d.lines;
    std::size_t position = from;
    while (position < to) {
        // Room for 7 lines before a group head. The result is not used: a break here only puts the
        // head on the new page.
        d.breakBefore(7, position);
        const PriorityKey group = lines[position].first;
        groupHead(d, group);
        bool restart = false;
        while (!restart && position < to && lines[position].first == group) {
            // Room for 3 lines before each sub-group, or before each row when ungrouped. A Restart
            // ends this loop, so the outer loop prints the group head again on the new page.
            if (d.breakBefore(3, position) == Break::Restart) break;
            // Ungrouped, each row is one step: a detail line, or nothing but progress.
            if (!d.choice.grouped) {
                if (d.choice.detail) detailLine(d.s, lines[position]);
                ++position;
                d.step();
                continue;
            }
            const PriorityKey subGroup = lines[position].second;
            subGroupHead(d, group, subGroup);
            // Grouped without detail, the rows of a sub-group are passed over with no break tests.
            while (position < to && lines[position].first == group &&
                   lines[position].second == subGroup) {
                if (d.choice.detail) {
                    // Room for 2 lines before each detail line. A Restart here also ends the
                    // middle loop through `restart`.
                    if (d.breakBefore(2, position) == Break::Restart) {
                        restart = true;
                        break;
                    }
                    detailLine(d.s, lines[position]);
                }
                ++position;
                d.step();
            }
        }
    }
}

QString columnHeads(const PriorityChoice& choice) {
    if (choice.detail) {
        // groupFirst is tested before grouped, so it takes the "Grp. / Pri." order.
        if (choice.groupFirst)
            return QStringLiteral(
                "Grp. / Pri. / Job / Inventory # / Description / Remaining Qty / Cut");
        if (choice.grouped)
            return QStringLiteral(
                "Pri. / Grp. / Job / Inventory # / Description / Remaining Qty / Cut");
        return QStringLiteral("Pri. / Job / Inventory # / Description / Remaining Qty / Cut");
    }
    if (choice.groupFirst) return QStringLiteral("Group / Priority");
    return choice.grouped ? QStringLiteral("Priority / Group") : QStringLiteral("Priority");
}

}  // namespace

QString priorityTitle(bool grouppri) {
    return grouppri ? QStringLiteral("Priority Summary Grouped by Pay Group")
                    : QStringLiteral("Priority Summary");
}

void priorityRepHeader(print::PageSurface& s, bool detailpri, bool grouppri, const QString& order) {
    const PriorityChoice choice(detailpri, grouppri, order);
    // The caller's font size is kept and restored, so the header leaves it unchanged.
    const double kept = s.fontSize();
    printHeader(s, {priorityTitle(grouppri)});
    s.setCurrentX(0);
    s.setFontSize(12);
    s.setFontBold(true);
    cellAt(s, 0, columnHeads(choice));
    cellEndingAt(s, 0.88, "Hrs Rem. /");
    cellEndingAt(s, 1.0, "Expected $");
    endLine(s);
    s.setFontBold(false);
    rule(s);
    s.setCurrentX(0);
    lineDown(s);
    s.setFontSize(kept);
}

// Stored in the order detailpri, grouppri, order; fromInputs reads them back from positions 1 to 3
// and does not read position 0.
QVariantList PriorityInputs::toInputs() const { return {detailpri, grouppri, order}; }

PriorityInputs PriorityInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toBool(), in[2].toBool(), in[3].toString()};
}

bool PriorityRep(const ReportOutput& output, bool detailpri, bool grouppri, const QString& order) {
    return ReportPass::run(output, [detailpri, grouppri, order](ReportPass& pass) {
        pass.progressShow(kPriorityProgress);
        const PriorityChoice choice(detailpri, grouppri, order);
        const std::vector<PrioritySplit> lines = prioritySplits(choice);
        if (lines.empty()) pass.nothingToPrint(kNoOpenSplits);
        const int count = static_cast<int>(lines.size());
        pass.progressSet(0, count);

        ReportSurface& report = pass.surface();
        print::PageSurface& s = report;
        priorityTopOfPage(report);
        priorityRepHeader(s, detailpri, grouppri, order);

        Drawing drawing{s, choice, lines};
        // A preview page begins with the group head of its first row: the
        // entry is that row's position.
        drawing.breakBefore = [&](double k, std::size_t position) {
            // When report.pastLines(k) holds, the page ends before the row at `position` and the
            // header is printed again.
            if (!report.pastLines(k)) return Break::None;
            pass.pageBreak(pageEndsBefore(position));
            priorityRepHeader(s, detailpri, grouppri, order);
            return pass.isPrinter() ? Break::GoOn : Break::Restart;
        };
        drawing.step = [&pass] { pass.progressUpdate(); };
        drawGroups(drawing, 0, lines.size());
        // The last page ends after the final row; the callback loads the same choices into the
        // report window.
        pass.finish(pageEndsBefore(count), [detailpri, grouppri, order](FrmReport& window) {
            window.pri_load(detailpri, grouppri, order);
        });
    });
}

void priorityRepPart(ReportSurface& report, bool detailpri, bool grouppri, const QString& order) {
    const PriorityChoice choice(detailpri, grouppri, order);
    const std::vector<PrioritySplit> lines = prioritySplits(choice);
    // With no open splits, nothingToDraw is called with the same message the pass uses.
    if (lines.empty()) report.nothingToDraw(kNoOpenSplits);
    print::PageSurface& s = report;
    priorityTopOfPage(report);
    priorityRepHeader(s, detailpri, grouppri, order);
    // The range of rows that this page covers; only those are drawn.
    const ReportSurface::Rows rows = report.pageRows(static_cast<qsizetype>(lines.size()));
    // Heads at 14 points with no blank line before groups; the default Drawing makes no break
    // tests and takes no progress steps.
    const Drawing drawing{s, choice, lines, 14, false};
    drawGroups(drawing, static_cast<std::size_t>(rows.from), static_cast<std::size_t>(rows.to));
    // The footer carries the page number.
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
