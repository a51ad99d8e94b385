/*
 * Runs a test punch-list report over the PUNCHES table. punchListRows builds the one query that
 * every path uses. PunchListRep is the print pass: it walks all rows, breaks pages and records
 * each page's first row. punchListRepPart later draws one preview page again from that row range.
 * PunchSummaryRep totals the rows per station type and draws a single page from those totals. The
 * g_queries and g_drawings counters live only in this file, so their values count every query and
 * page drawing since the process started.
 */
#include "tests/support/reports/PunchList.h"

#include <map>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace support {

namespace {

using supervisor::FrmReport;
using supervisor::ReportPass;
using supervisor::ReportSurface;

// Raised once per punchListRows call and once per punchListRepPart call; tests read them through
// punchListQueries and punchListDrawings.
int g_queries = 0;
int g_drawings = 0;

// Fractions of the page height handed to pass.pageFull: the printer gets the first and the preview
// the second, so preview pages hold fewer rows.
constexpr double kPrinterBreak = 0.9;
constexpr double kPreviewBreak = 0.8;

}  // namespace

db::Recordset punchListRows(const PunchList& list) {
    ++g_queries;
    // The scalar subquery gives a null FNAME when no employee has the punch's id, so such a punch
    // is still listed; LIMIT 1 keeps a duplicated employee id from failing the subquery.
    QString sql =
        "SELECT p.FTIME, p.FEMPLOYEE, "
        "(SELECT e.FNAME FROM EMPLOY e WHERE e.FID = p.FEMPLOYEE LIMIT 1) AS FNAME, "
        "p.FINOUT, p.FJOB, p.FSTATIONTYPE, p.FAITEMS, p.FBITEMS FROM PUNCHES p "
        "WHERE p.FTIME >= ? AND p.FTIME < ?";
    // The upper bound is the day after `to`, compared with <, so punches on the `to` day are
    // included: from 1st to 3rd selects FTIME >= 1st and < 4th.
    db::Params params = {db::Value::fromDate(db::Date::fromDate(list.from)),
                         db::Value::fromDate(db::Date::fromDate(list.to.addDays(1)))};
    // An empty employee means everyone; the parameter is added only with its placeholder, so the
    // two lists always match.
    if (!list.employee.isEmpty()) {
        sql += " AND p.FEMPLOYEE = ?";
        params.push_back(db::Value(list.employee));
    }
    // rowid breaks ties between equal times, so every query returns the same order and a saved
    // record-set position names the same row when a page is drawn again.
    sql += " ORDER BY p.FTIME, p.rowid";
    return mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

namespace {

double unitsOf(const db::Recordset& rows) {
    // A null unit column counts as zero, so FAITEMS 3 with a null FBITEMS gives 3.
    const auto count = [](const db::Value& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    return count(rows["FAITEMS"]) + count(rows["FBITEMS"]);
}

QString periodText(const PunchList& list) {
    return regional::shortDateText(db::Date::fromDate(list.from)) + " to " +
           regional::shortDateText(db::Date::fromDate(list.to));
}

void setUp(print::PageSurface& s) {
    // Orientation and font are set only on paper; the preview keeps its own.
    if (s.isPrinter()) {
        s.setOrientation(print::kPortrait);
        s.setFontName(supervisor::kPrinterFont);
    }
    s.setFontSize(10);
    s.setCurrentX(0);
    s.setCurrentY(0);
}

void punchListRepHeader(print::PageSurface& s, const PunchList& list) {
    supervisor::printHeader(s, {"Punch List", periodText(list)});
    // The columns are fractions of the width: Time at 0, Employee at 0.25, Punch at 0.55, Job at
    // 0.7, and Units right-aligned at 0.95. punchLine uses the same fractions so rows sit under
    // their headings.
    const double w = s.scaleWidth();
    s.setFontSize(10);
    s.setFontBold(true);
    s.setCurrentX(0);
    s.print({"Time"});
    supervisor::lineBack(s);
    s.setCurrentX(0.25 * w);
    s.print({"Employee"});
    supervisor::lineBack(s);
    s.setCurrentX(0.55 * w);
    s.print({"Punch"});
    supervisor::lineBack(s);
    s.setCurrentX(0.7 * w);
    s.print({"Job"});
    supervisor::lineBack(s);
    supervisor::printRightAt(s, 0.95, "Units");
    s.setFontBold(false);
    supervisor::rule(s);
    s.setCurrentX(0);
    // A small gap of 0.0014 of the page height between the rule and the first row.
    s.setCurrentY(s.currentY() + 0.0014 * s.scaleHeight());
}

void punchLine(print::PageSurface& s, const db::Recordset& rows) {
    const double w = s.scaleWidth();
    s.setCurrentX(0);
    s.print({regional::generalDateText(rows["FTIME"])});
    supervisor::lineBack(s);
    s.setCurrentX(0.25 * w);
    s.print({regional::plainText(rows["FNAME"])});
    supervisor::lineBack(s);
    s.setCurrentX(0.55 * w);
    s.print({regional::plainText(rows["FINOUT"])});
    supervisor::lineBack(s);
    s.setCurrentX(0.7 * w);
    s.print({regional::plainText(rows["FJOB"])});
    supervisor::lineBack(s);
    supervisor::printRightAt(s, 0.95, supervisor::numberItem(unitsOf(rows)));
}

void unitsLine(print::PageSurface& s, const QString& caption, double units) {
    s.setFontBold(true);
    // The caption sits in the Punch column and the figure under Units, as in the rows.
    s.setCurrentX(0.55 * s.scaleWidth());
    s.print({caption});
    supervisor::lineBack(s);
    supervisor::printRightAt(s, 0.95, supervisor::numberItem(units));
    s.setFontBold(false);
}

}  // namespace

bool PunchListRep(const supervisor::ReportOutput& output, const PunchList& list) {
    // `list` is captured by value, so the pass keeps its own copy.
    return ReportPass::run(output, [list](ReportPass& pass) {
        pass.progressShow(kPunchListCaption);
        db::Recordset rows = punchListRows(list);
        if (rows.eof()) pass.nothingToPrint(kNoPunches);
        // The range is 0 to the row count; each row drawn below steps it once.
        pass.progressSet(0, rows.recordCount());

        print::PageSurface& s = pass.surface();
        setUp(s);
        punchListRepHeader(s, list);
        double pageUnits = 0;
        double units = 0;
        for (; !rows.eof(); rows.moveNext()) {
            // The check comes before each row is drawn, so a full page never takes the next row.
            // On the preview each page closes with its own units; on paper only the grand total is
            // printed, at the end.
            if (pass.pageFull(kPrinterBreak, kPreviewBreak)) {
                if (!pass.isPrinter()) unitsLine(s, "Units on this page:", pageUnits);
                pageUnits = 0;
                // The entry is the position of the first row of the next page, so page k runs from
                // entry k - 1 up to entry k, the range punchListRepPart reads back.
                pass.pageBreak(supervisor::pageEndsBefore(rows.absolutePosition()));
                punchListRepHeader(s, list);
            }
            punchLine(s, rows);
            pageUnits += unitsOf(rows);
            units += unitsOf(rows);
            pass.progressUpdate();
        }
        // Paper ends with the total of every row; the preview ends with the units of its last page
        // only.
        if (pass.isPrinter())
            unitsLine(s, "Units:", units);
        else
            unitsLine(s, "Units on this page:", pageUnits);
        // The last page ends before recordCount. The window callback loads the preview with this
        // list's inputs, so it can draw pages again through the registered drawer.
        pass.finish(supervisor::pageEndsBefore(rows.recordCount()),
                    [list](FrmReport& window) { window.load(kPunchListKind, list.toInputs()); });
    });
}

// Draws one preview page. It runs the query again, moves to the page's first row and draws rows up
// to the page's end, then closes with that page's units and the footer.
void punchListRepPart(ReportSurface& report, const PunchList& list) {
    ++g_drawings;
    print::PageSurface& s = report;
    setUp(s);
    db::Recordset rows = punchListRows(list);
    // Rows may have gone since the pass laid out the pages; the empty case goes to nothingToDraw
    // with the same message as the pass.
    if (rows.eof()) report.nothingToDraw(kNoPunches);
    punchListRepHeader(s, list);
    // The page number is read before any row is drawn and is given to the footer.
    const int page = report.currentPage();
    const ReportSurface::Rows onPage = report.pageRows(rows.recordCount());
    rows.setAbsolutePosition(static_cast<int>(onPage.from));
    double units = 0;
    // The loop also stops at the end of the rows, in case fewer rows remain than when the page was
    // laid out.
    for (; !rows.eof() && rows.absolutePosition() < onPage.to; rows.moveNext()) {
        punchLine(s, rows);
        units += unitsOf(rows);
    }
    unitsLine(s, "Units on this page:", units);
    supervisor::printFooter(report, page);
}

bool PunchSummaryRep(const supervisor::ReportOutput& output, const PunchList& list) {
    return ReportPass::run(output, [list](ReportPass& pass) {
        pass.progressShow("Generating Punch Summary:");
        db::Recordset rows = punchListRows(list);
        if (rows.eof()) pass.nothingToPrint(kNoPunches);
        pass.progressSet(0, rows.recordCount());
        struct Figures {
            int punches = 0;
            double units = 0;
        };
        // std::map keeps the station types sorted, so the summary lists them in key order, with
        // one entry per distinct text.
        std::map<QString, Figures> byType;
        for (; !rows.eof(); rows.moveNext()) {
            Figures& figures = byType[regional::plainText(rows["FSTATIONTYPE"])];
            ++figures.punches;
            figures.units += unitsOf(rows);
            pass.progressUpdate();
        }
        // The page is drawn from these figures alone, here and whenever the
        // preview draws it again.
        pass.finishOnePage(
            [list, byType](ReportSurface& report) {
                print::PageSurface& s = report;
                setUp(s);
                // The header and figures are drawn again on each drawing of the page, from the
                // captured byType and list.
                supervisor::printHeader(s, {"Punch Summary", periodText(list)});
                s.setFontSize(10);
                for (const auto& [type, figures] : byType) {
                    s.setCurrentX(0);
                    s.print({type});
                    supervisor::lineBack(s);
                    // The punch count is right-aligned at 0.6 of the width and the units at 0.95,
                    // one station type per line.
                    supervisor::printRightAt(s, 0.6, supervisor::numberItem(figures.punches));
                    supervisor::lineBack(s);
                    supervisor::printRightAt(s, 0.95, supervisor::numberItem(figures.units));
                }
            },
            [list](const supervisor::ReportOutput& again) { return PunchSummaryRep(again, list); });
    });
}

void registerPunchList() {
    // The preview finds punchListRepPart and PunchListRep through this registration when a window
    // loads kPunchListKind.
    FrmReport::registerReport<PunchList>(kPunchListKind, punchListRepPart, PunchListRep);
}

int punchListQueries() { return g_queries; }
int punchListDrawings() { return g_drawings; }

}  // namespace support
