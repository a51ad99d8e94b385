/*
 * Draws the priority summary sorted by job number or inventory id, both as a print pass and as the
 * preview window's page drawer. Both read the same list from sortedSplits, so the rows of a page
 * are the same in each. The pass lays out every split, starting a new page with its header
 * whenever the page fills, and records where each page ends. It then hands the sort to the preview
 * window through jobinv_load. The drawer rebuilds one page from the same list: header, that page's
 * rows, footer.
 */
#include "supervisor/reports/PrioritySortedRep.h"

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

// A blank line in the font in effect, then the split's cells at 10 points
// bold.
void splitLine(print::PageSurface& s, const QString& sort, const SortedSplit& line) {
    lineDown(s);
    s.setFontSize(10);
    s.setFontBold(true);
    // Sorted by job, the job number takes the narrow first column (0.02 to 0.10); otherwise the
    // inventory number takes the wider one (0.02 to 0.13).
    if (sortsByJob(sort)) {
        cellWithin(s, 0.02, 0.10, regional::plainText(line.number));
        cellWithin(s, 0.10, 0.21, regional::plainText(line.invno));
    } else {
        cellWithin(s, 0.02, 0.13, regional::plainText(line.invno));
        cellWithin(s, 0.13, 0.21, regional::plainText(line.number));
    }
    cellWithin(s, 0.21, 0.26, numberCell(line.pri));
    cellWithin(s, 0.26, 0.30, numberCell(line.group));
    cellWithin(s, 0.30, 0.66, descriptionCell(line.description));
    // The quantity starts at 0.66, while hours and income are placed to end at 0.85 and at the
    // right edge.
    cellAt(s, 0.66, numberCell(line.qty));
    cellEndingAt(s, 0.85, hoursCell(line.total));
    cellEndingAt(s, 1.0, incomeCell(line.income));
    endLine(s);
}

}  // namespace

QVariantList PrioritySortedInputs::toInputs() const { return {sort}; }

PrioritySortedInputs PrioritySortedInputs::fromInputs(const ReportInputs& in) {
    // The header numbers the kept inputs from 1, so input 1 is the sort.
    return {in[1].toString()};
}

QString prioritySortedTitle(const QString& sort) {
    // sortsByJob compares exactly, so "job" in lower case gets the inventory title.
    return sortsByJob(sort) ? QStringLiteral("Priority Summary sorted by Job Number")
                            : QStringLiteral("Priority Summary sorted by Inventory Number");
}

void prioritySortedRepHeader(print::PageSurface& s, const QString& sort) {
    printHeader(s, {prioritySortedTitle(sort)});
    s.setCurrentX(0);
    s.setFontSize(12);
    s.setFontBold(true);
    s.print({sortsByJob(sort) ? "Job / Inventory # / Priority / Group / Description / Total Qty"
                              : "Inventory # / Job / Priority / Group / Description / Total Qty"},
            print::LineEnd::GoOn);
    // Placed by the width of "Items Remaining", whatever it prints.
    s.setCurrentX(0.88 * s.scaleWidth() - s.textWidth("Items Remaining"));
    s.print({"Hrs Remaining /"}, print::LineEnd::GoOn);
    cellEndingAt(s, 1.0, "Expected $");
    endLine(s);
    s.setFontBold(false);
    rule(s);
    s.setCurrentX(0);
    // Leaves a blank line under the rule; splitLine adds one more before each split.
    lineDown(s);
}

bool PrioritySortedRep(const ReportOutput& output, const QString& sort) {
    return ReportPass::run(output, [sort](ReportPass& pass) {
        pass.progressShow(kPriorityProgress);
        const std::vector<SortedSplit> lines = sortedSplits(sort);
        if (lines.empty()) pass.nothingToPrint(kNoOpenSplits);
        const int count = static_cast<int>(lines.size());
        // The range is the split count, matched by one progressUpdate per drawn split.
        pass.progressSet(0, count);

        ReportSurface& report = pass.surface();
        print::PageSurface& s = report;
        priorityTopOfPage(report);
        prioritySortedRepHeader(s, sort);
        for (int position = 0; position < count; ++position) {
            // The drawer ends the page with the split the break happened at.
            if (pass.pageFull(0.8, 0.8)) {
                pass.pageBreak(pageEndsWith(position));
                prioritySortedRepHeader(s, sort);
            }
            // After a break the split goes below the new page's header, so each page opens with a
            // split.
            splitLine(s, sort, lines[static_cast<std::size_t>(position)]);
            pass.progressUpdate();
        }
        // The last page takes the remaining splits, up to but not including index count; the
        // window reloads with the sort so its drawer can rebuild the list.
        pass.finish(pageEndsBefore(count), [sort](FrmReport& window) { window.jobinv_load(sort); });
    });
}

void prioritySortedRepPart(ReportSurface& report, const QString& sort) {
    // The list is read again for each drawn page; the ORDER BY key, rowid keeps its order
    // identical to the pass's.
    const std::vector<SortedSplit> lines = sortedSplits(sort);
    if (lines.empty()) report.nothingToDraw(kNoOpenSplits);
    print::PageSurface& s = report;
    priorityTopOfPage(report);
    prioritySortedRepHeader(s, sort);
    // rows is the half-open range from..to of split indexes recorded for the current page.
    const ReportSurface::Rows rows = report.pageRows(static_cast<qsizetype>(lines.size()));
    for (qsizetype position = rows.from; position < rows.to; ++position)
        splitLine(s, sort, lines[static_cast<std::size_t>(position)]);
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
