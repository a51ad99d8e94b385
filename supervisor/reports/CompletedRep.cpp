/*
 * Builds the units completed summary for the printer and for the preview window from one shared
 * plan. completedRows reads the week's packaging punches in the layout's order, and completedLines
 * turns them into a flat list of group, detail and total lines. The print pass CompletedRep walks
 * the whole list, breaks pages when full and records each break as a line index. The preview
 * drawer completedRepPart reads the same rows in the same order and draws only the slice of lines
 * its page is given, closing with that slice's own total. drawLine draws a group or detail line
 * for both, and the header is redrawn at the top of every page.
 */
#include "supervisor/reports/CompletedRep.h"

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"
#include "supervisor/reports/WeekPunches.h"

namespace supervisor {

namespace {

// Where the preview's pages begin: a little below the window's top edge.
constexpr double kPreviewTop = 50;

// The page-break factor, on paper as on the preview.
constexpr double kPageFull = 0.7;

// A Null count reads as 0, so a punch with only firsts or only seconds still adds the other.
double countOf(const db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

QString unitsText(double units) {
    return regional::formatNumber(units, regional::NumberFormat::Fixed);
}

// For example job "1200" with item "A7" reads "1200 / A7".
QString jobAndItem(const CompletedRow& row) { return row.job + " / " + row.invId; }

// The key of a row's group: rows of one key arrive one after another.
QString groupKey(const CompletedRow& row, CompletedLayout layout) {
    // Only called for the grouped layouts. The inventory id keys the InventoryId layout; the job
    // number keys JobNumber. Both go through jobKey before they are compared.
    return jobKey(layout == CompletedLayout::InventoryId ? row.invId : row.job);
}

// The left column depends on the layout. None shows job / item, and InventoryId shows only the
// job, indented by two spaces' width under its item's group line. JobNumber shows nothing there,
// since its group line already names job / item. The date is right-aligned at 0.6 of the width and
// the units at 0.9.
void detailRow(print::PageSurface& s, CompletedLayout layout, const CompletedRow& row) {
    const double w = s.scaleWidth();
    s.setFontSize(10);
    if (layout == CompletedLayout::None) {
        s.setCurrentX(0.1 * w);
        s.print({jobAndItem(row)});
        lineBack(s);
    } else if (layout == CompletedLayout::InventoryId) {
        s.setCurrentX(0.1 * w + s.textWidth("  "));
        s.print({row.job});
        lineBack(s);
    }
    printRightAt(s, 0.6, regional::generalDateText(row.time));
    lineBack(s);
    printRightAt(s, 0.9, unitsText(row.units));
}

void groupLine(print::PageSurface& s, CompletedLayout layout, const CompletedRow& first,
               double subtotal) {
    const double w = s.scaleWidth();
    s.setFontSize(12);
    s.setCurrentX(0.1 * w);
    // InventoryId names the item; JobNumber names job / item of the group's first row.
    s.print({layout == CompletedLayout::InventoryId ? first.invId : jobAndItem(first)});
    lineBack(s);
    printRightAt(s, 0.9, unitsText(subtotal));
    s.setCurrentX(0.1 * w);
    // Relative to the current X of 0.1 of the width, the rule runs 0.8 of the width, ending at
    // 0.9, the edge the subtotal is right-aligned to.
    s.lineRelative({0, 0}, {0.8 * w, 0});
    // A small gap below the rule, then back to the detail rows' 10 point size.
    s.setCurrentY(s.currentY() + 0.0014 * s.scaleHeight());
    s.setFontSize(10);
}

// A blank 10 point line and a double rule, then "Total" in 18 point with the sum right-aligned at
// 0.9.
void totalBlock(print::PageSurface& s, double total) {
    s.setFontSize(10);
    s.print({" "});
    doubleRule(s);
    s.setFontSize(18);
    s.setCurrentX(0.1 * s.scaleWidth());
    s.print({"Total"});
    lineBack(s);
    printRightAt(s, 0.9, unitsText(total));
}

// Draws one line of the report (not the total block); returns the units it
// adds to the total.
double drawLine(print::PageSurface& s, CompletedLayout layout,
                const std::vector<CompletedRow>& rows, const CompletedLine& line) {
    // For a group line `row` is its group's first row, which supplies the key it prints.
    const CompletedRow& row = rows[line.row];
    if (line.kind == CompletedLine::Kind::Group) {
        groupLine(s, layout, row, line.subtotal);
        // A group line adds 0: its subtotal is made of its own detail rows, which each add their
        // units, so adding it too would count them twice.
        return 0;
    }
    detailRow(s, layout, row);
    return row.units;
}

}  // namespace

// `group` wins when both are set.
CompletedLayout completedLayout(bool group, bool group2) {
    if (group) return CompletedLayout::InventoryId;
    return group2 ? CompletedLayout::JobNumber : CompletedLayout::None;
}

std::vector<CompletedRow> completedRows(QDate week, CompletedLayout layout) {
    // Each punch once, with its job's first split: a join on every split
    // would count a job's units once per split.
    QString sql =
        "SELECT PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME, PUNCHES.FAITEMS, PUNCHES.FBITEMS "
        "FROM PUNCHES INNER JOIN INFO ON INFO.rowid = "
        "(SELECT MIN(rowid) FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB) "
        "WHERE PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ? AND PUNCHES.FSTATIONTYPE = ? ORDER BY ";
    // Sorting first by the group's column keeps each group's rows next to one another, which
    // completedLines needs to open exactly one group line per run of equal keys.
    switch (layout) {
        case CompletedLayout::None:
            sql += "PUNCHES.FTIME, INFO.FINVNO";
            break;
        case CompletedLayout::InventoryId:
            sql += "INFO.FINVNO, PUNCHES.FTIME";
            break;
        case CompletedLayout::JobNumber:
            sql += "PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME";
            break;
    }
    // The same order on every run, so that a page drawn later finds its rows.
    sql += ", PUNCHES.rowid";
    // The three values bind in the order of the ? marks: the week's start, seven days later
    // (excluded), and the station type.
    db::Recordset found = mainDb.openRecordset(
        sql, db::RecordsetType::Snapshot,
        {db::Value::fromDate(db::Date::fromDate(week)),
         db::Value::fromDate(db::Date::fromDate(week.addDays(7))), db::Value("Packaging")});
    std::vector<CompletedRow> rows;
    // recordCount only sizes the reservation; the loop reads until eof.
    rows.reserve(static_cast<std::size_t>(found.recordCount()));
    for (; !found.eof(); found.moveNext())
        rows.push_back({found.field(0).toString(), found.field(1).toString(), found.field(2),
                        countOf(found.field(3)) + countOf(found.field(4))});
    return rows;
}

// Example in the InventoryId layout: items A, A, B with units 2, 3, 5 give Group(row 0, 5), Detail
// 0, Detail 1, Group(row 2, 5), Detail 2, Total(row 3). With no rows only the Total line is made.
std::vector<CompletedLine> completedLines(const std::vector<CompletedRow>& rows,
                                          CompletedLayout layout) {
    std::vector<CompletedLine> lines;
    lines.reserve(rows.size() + 1);
    // Meaningful only in the grouped layouts, where row 0 always opens a group first.
    std::size_t group = 0;  // the line of the group open
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (layout != CompletedLayout::None) {
            if (i == 0 || groupKey(rows[i], layout) != groupKey(rows[i - 1], layout)) {
                group = lines.size();
                lines.push_back({CompletedLine::Kind::Group, i, 0});
            }
            // Kept as an index, not a reference: the reservation leaves no room for group lines,
            // so push_back may reallocate.
            lines[group].subtotal += rows[i].units;
        }
        lines.push_back({CompletedLine::Kind::Detail, i, 0});
    }
    // The Total line's row is rows.size(), past the last row; nothing indexes rows with it.
    lines.push_back({CompletedLine::Kind::Total, rows.size(), 0});
    return lines;
}

// The week, group and group2, in that order.
QVariantList CompletedInputs::toInputs() const { return {week, group, group2}; }

// Reads inputs 1 to 3 as the week, group and group2.
CompletedInputs CompletedInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toDate(), in[2].toBool(), in[3].toBool()};
}

QString completedTitle(QDate week) { return weekTitle("Units Completed Summary", week); }

void completedRepHeader(print::PageSurface& s, QDate week, bool group) {
    printHeader(s, {completedTitle(week)});
    s.setFontSize(16);
    s.setFontUnderline(true);
    s.setCurrentX(0.1 * s.scaleWidth());
    // Only `group` chooses the head, so the JobNumber layout also shows "Job/Inventory".
    s.print({group ? "Inventory/Job" : "Job/Inventory"});
    lineBack(s);
    printRightAt(s, 0.6, "Date/Time");
    lineBack(s);
    printRightAt(s, 0.9, "Units");
    s.setFontUnderline(false);
    s.setCurrentX(0);
    s.setFontSize(12);
}

// Progress runs to rows + 1. Each detail line and the total line advance it once, and group lines
// skip it, so 3 rows make 4 steps.
bool CompletedRep(const ReportOutput& output, QDate week, bool group, bool group2) {
    return ReportPass::run(output, [week, group, group2](ReportPass& pass) {
        const CompletedLayout layout = completedLayout(group, group2);
        const std::vector<CompletedRow> rows = completedRows(week, layout);
        if (rows.empty()) pass.nothingToPrint(kNoCompletedRows);
        pass.progressShow("Generating Completed Items Report:");
        pass.progressSet(0, static_cast<int>(rows.size()) + 1);

        print::PageSurface& s = pass.surface();
        setUpSurface(s, 10);
        // Only the preview starts below the top; on paper Y stays where setUpSurface left it.
        if (!pass.isPrinter()) s.setCurrentY(kPreviewTop);
        completedRepHeader(s, week, group);

        const std::vector<CompletedLine> lines = completedLines(rows, layout);
        double total = 0;
        bool pageHoldsLines = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A page holds one line at least, however small the window: a
            // break before it would leave an empty page and no progress.
            if (pageHoldsLines && pass.pageFull(kPageFull, kPageFull)) {
                // The break is recorded before line i, so the next page begins with it, and the
                // header is drawn again there.
                pass.pageBreak(pageEndsBefore(i));
                completedRepHeader(s, week, group);
            }
            pageHoldsLines = true;
            const CompletedLine& line = lines[i];
            if (line.kind == CompletedLine::Kind::Total) {
                totalBlock(s, total);
            } else {
                total += drawLine(s, layout, rows, line);
                // Group lines skip the progress step.
                if (line.kind == CompletedLine::Kind::Group) continue;
            }
            pass.progressUpdate();
        }
        // The last page ends after the final line. The window gets a loader that redraws with the
        // same week and choices.
        pass.finish(pageEndsBefore(lines.size()), [week, group, group2](FrmReport& window) {
            window.completed_load(week, group, group2);
        });
    });
}

// Draws the current preview page. pageRows gives its slice [from, to) of the lines; the Total line
// is skipped in the loop, and group lines add 0, so the sum counts only the slice's detail rows.
void completedRepPart(ReportSurface& report, QDate week, bool group, bool group2) {
    print::PageSurface& s = report;
    topOfPage(s, 10);
    // The same starting Y the print pass uses on the preview.
    s.setCurrentY(kPreviewTop);
    const CompletedLayout layout = completedLayout(group, group2);
    const std::vector<CompletedRow> rows = completedRows(week, layout);
    if (rows.empty()) report.nothingToDraw(kNoCompletedRows);
    completedRepHeader(s, week, group);
    const std::vector<CompletedLine> lines = completedLines(rows, layout);
    const ReportSurface::Rows page = report.pageRows(static_cast<qsizetype>(lines.size()));
    double total = 0;
    for (auto i = static_cast<std::size_t>(page.from); i < static_cast<std::size_t>(page.to); ++i)
        if (lines[i].kind != CompletedLine::Kind::Total)
            total += drawLine(s, layout, rows, lines[i]);
    // Every page closes with the total of its own rows.
    totalBlock(s, total);
    // The footer carries the page number.
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
