/*
 * Prints or previews one job's cutting history. cutHistoryRows runs the one query that both paths
 * share, and cutHistoryRepHeader draws the title and the column heads. cutLine draws each row,
 * under a material heading that MaterialGroups adds whenever the material changes. CutHistoryRep
 * runs the whole report as a ReportPass, breaking pages and repeating the header, and gives finish
 * a call that reloads the report window through cuts_load. cutHistoryRepPart draws only the rows
 * the report surface assigns to the current preview page.
 */
#include "supervisor/documents/CutHistoryRep.h"

#include <vector>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/documents/OneJobPass.h"
#include "supervisor/documents/StoredValueTexts.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/ReportTable.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const QString kCaption = QStringLiteral("Generating Job Cutting History Report");
const QString kNoHistory = QStringLiteral("There is no history of cuts for that Job Number.");
const QString kNoJob = QStringLiteral("Job Number does not exist");
// Format texts for dateText and pictureText.
const QString kTime = QStringLiteral("dd/mm/yyyy hh:nn:ssam/pm");
const QString kPly = QStringLiteral("#,##0.0");

// Passed as both arguments of pageFull, which is checked before each row.
constexpr double kBreak = 0.8;

// The material group of the rows printed so far: a heading opens each new
// material, compared exactly.
class MaterialGroups {
public:
    // Materials are compared as text, so a NULL material becomes a run of 30 dashes. A named
    // material after it then still opens a new heading.
    void headIfNew(print::PageSurface& s, const db::Value& material) {
        // A missing material is a group of its own, which no name can equal.
        const QString key = material.isNull() ? QString(30, QLatin1Char('-')) : material.toString();
        if (key == m_previous) return;
        m_previous = key;
        s.setCurrentX(0);
        // A blank line separates the heading from the group above it.
        s.print({" "});
        s.setFontBold(true);
        s.setFontUnderline(true);
        s.print({regional::plainText(material)});
        s.setFontBold(false);
        s.setFontUnderline(false);
    }

private:
    // Longer than any material name, so the first row opens a group.
    QString m_previous = QString(40, QLatin1Char(' '));
};

// Each field prints and then lineBack returns to the same line, so all seven fields share one row.
// Positions are fractions of scaleWidth, and the figures are right-aligned at their column's end.
void cutLine(print::PageSurface& s, const db::Recordset& cut) {
    s.setCurrentX(0);
    s.print({dateText(cut["FTIME"], kTime)});
    lineBack(s);
    printRightAt(s, 0.27, pictureText(cut["FSTATION"], "#0"));
    lineBack(s);
    s.setCurrentX(0.3 * s.scaleWidth());
    s.print({regional::plainText(cut["FNAME"])});
    lineBack(s);
    printRightAt(s, 0.6, pictureText(cut["FUN_PLY"], kPly));
    lineBack(s);
    printRightAt(s, 0.73, pictureText(cut["FIN_PLY"], kPly));
    lineBack(s);
    printRightAt(s, 0.86, pictureText(cut["FTOT_PLY"], kPly));
    lineBack(s);
    printRightAt(s, 0.99, pictureText(cut["FTOT_UNITS"], kPly));
}

// The heads' type: on a page too narrow for them at their size (A4),
// smaller, so that the heads of a line keep their gap.
double headsType(const print::PageSurface& s) {
    // Gives tableTypeSize a probe that places the ink of each head in kLine on this page's width
    // and checks with keepApart that textGap stays between them.
    const double w = s.scaleWidth();
    struct Head {
        const char* text;
        double at;   // where it starts, or ends
        bool right;  // right-aligned
    };
    static constexpr Head kLine[] = {{"Station", 0.2, false},   {"Employee", 0.3, false},
                                     {"Units/Ply", 0.61, true}, {"Inches/Ply", 0.74, true},
                                     {"Total Ply", 0.87, true}, {"Total Units", 1.0, true}};
    return tableTypeSize(s, s.fontSize(), [w](const print::PageSurface& probe) {
        std::vector<InkSpan> spans;
        for (const Head& head : kLine) {
            const TextInk ink = textInk(probe, QString::fromLatin1(head.text));
            // A right-aligned head ends at at*w, so it starts one ink width before that point. On
            // a width of 1000, "Total Units" with an ink width of 90 spans 910 to 1000.
            spans.push_back(ink.at(head.right ? head.at * w - ink.width : head.at * w));
        }
        return keepApart(spans, textGap(probe));
    });
}

}  // namespace

// The INNER JOIN drops cuts whose FEMPLOYEE has no EMPLOY row. Sorting by material first keeps
// each material's rows together for MaterialGroups. rowid last makes the order total, so the pass
// and the preview count rows by the same positions.
db::Recordset cutHistoryRows(const QString& job) {
    // A record whose employee is not on file (a correction) is not listed.
    return mainDb.openRecordset(
        "SELECT c.FJOB, c.FTIME, c.FSTATION, c.FMATERIAL, c.FUN_PLY, c.FIN_PLY, c.FTOT_PLY, "
        "c.FTOT_UNITS, e.FNAME FROM CUTS c INNER JOIN EMPLOY e ON c.FEMPLOYEE = e.FID "
        "WHERE c.FJOB = ? ORDER BY c.FMATERIAL, c.FTIME, c.FSTATION, c.FEMPLOYEE, c.rowid",
        db::RecordsetType::Snapshot, {db::Value(job)});
}

QString cutHistoryTitle(const QString& job) { return "Cutting History for Job: " + job; }

void cutHistoryRepHeader(print::PageSurface& s, const QString& job) {
    printHeader(s, {cutHistoryTitle(job)});
    const double w = s.scaleWidth();
    s.setCurrentX(0);
    // Bold at 14 points is set first, so headsType measures the heads from that size.
    s.setFontSize(14);
    s.setFontBold(true);
    s.setFontSize(headsType(s));
    s.print({"Time"});
    lineBack(s);
    s.setCurrentX(0.2 * w);
    s.print({"Station"});
    // "Number" goes under "Station" on the next line. currentY then moves back two text heights so
    // the remaining heads print on the first head line.
    s.setCurrentX(0.2 * w);
    s.print({"Number"});
    s.setCurrentY(s.currentY() - 2 * s.textHeight(QStringLiteral("P")));
    s.setCurrentX(0.3 * w);
    s.print({"Employee"});
    lineBack(s);
    // Each head ends a hundredth of the page right of its column's figures.
    printRightAt(s, 0.61, "Units/Ply");
    lineBack(s);
    printRightAt(s, 0.74, "Inches/Ply");
    lineBack(s);
    printRightAt(s, 0.87, "Total Ply");
    lineBack(s);
    printRightAt(s, 1.0, "Total Units");
    s.print({" "});
    s.setFontBold(false);
    rule(s);
    s.setCurrentX(0);
    // One line of space below the rule, then rows in 12 points.
    s.setCurrentY(s.currentY() + s.textHeight(QStringLiteral("I")));
    s.setFontSize(12);
}

bool CutHistoryRep(const ReportOutput& output, QString job) {
    return ReportPass::run(output, [job](ReportPass& pass) {
        print::PageSurface& s = pass.surface();
        beginOneJobPass(pass, kCaption);
        db::Recordset cuts = cutHistoryRows(job);
        // The preview drawer shows kNoJob for the same empty query.
        if (cuts.eof()) pass.nothingToPrint(kNoHistory);
        const int count = cuts.recordCount();
        // Progress advances by one for each row.
        pass.progressSet(0, count);
        cutHistoryRepHeader(s, job);
        // On paper a group cut by a page break goes on without a heading.
        MaterialGroups groups;
        while (!cuts.eof()) {
            // Checked before each row, so pages break only between rows and the header repeats.
            // The break receives pageEndsWith of the current row's absolute position.
            if (pass.pageFull(kBreak, kBreak)) {
                pass.pageBreak(pageEndsWith(cuts.absolutePosition()));
                cutHistoryRepHeader(s, job);
            }
            groups.headIfNew(s, cuts["FMATERIAL"]);
            cutLine(s, cuts);
            cuts.moveNext();
            pass.progressUpdate();
        }
        pass.finish(pageEndsBefore(count), [job](FrmReport& window) { window.cuts_load(job); });
    });
}

void cutHistoryRepPart(ReportSurface& report, QString job) {
    print::PageSurface& s = report;
    // Each preview page starts at the top left in 10 points; the header then switches the rows to
    // 12.
    s.setFontSize(10);
    s.setCurrentX(0);
    s.setCurrentY(0);
    db::Recordset cuts = cutHistoryRows(job);
    if (cuts.eof()) report.nothingToDraw(kNoJob);
    cutHistoryRepHeader(s, job);
    // A fresh MaterialGroups on each page gives every preview page's first row its material
    // heading. The printed pass carries its groups across page breaks without one.
    MaterialGroups groups;
    // Rows run from rows.from up to, but not including, rows.to.
    const ReportSurface::Rows rows = report.pageRows(cuts.recordCount());
    cuts.setAbsolutePosition(static_cast<int>(rows.from));
    for (; !cuts.eof() && cuts.absolutePosition() < rows.to; cuts.moveNext()) {
        groups.headIfNew(s, cuts["FMATERIAL"]);
        cutLine(s, cuts);
    }
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
