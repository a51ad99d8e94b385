#include "supervisor/documents/JobSpecRep.h"

#include <algorithm>
#include <optional>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "platform/ui/Clock.h"
#include "supervisor/documents/OneJobPass.h"
#include "supervisor/inventory/ItemRows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/PageEntry.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

using print::Tab;

const QString kCaption = QStringLiteral("Generating Job Specification Report");
const QString kNotFound =
    QStringLiteral("The selected ID was not found.\rPlease try the report again.");
const QString kNoInventory =
    QStringLiteral("The selected ID has no corresponding inventory.\rPlease try the report again.");

// Lines of room the page tests ask for: before a step row or a comment line,
// and before the audit block with and without a specification row.
constexpr double kLineRoom = 2;
constexpr double kAuditRoom = 14;
constexpr double kAuditWithSheetRoom = 15;

enum class AuditResult { None, Pass, Fail };

// What the sheet prints of the job's row and its specification row.
struct SheetValues {
    QString inventory;
    QString description;
    QString start;
    QString due;
    QString company;
    QString size;
    QString project;
    QString units;
    QString calc1;
    QString calc2;
    QString calc3;
    QString inspector;
    QString inspected;
    bool hasSpecification = false;
    AuditResult result = AuditResult::None;
    QStringList comments;
};

// The rows of a sheet, or the message why there is none.
struct Sheet {
    QString failure;
    SheetValues values;
    db::Recordset steps;
};

QString dateOrEmpty(const db::Value& value) { return regional::generalDateText(value); }

QString numberOrEmpty(const db::Value& value) {
    return value.isNull() ? QString() : regional::numberText(value.toDouble());
}

SheetValues valuesOf(const db::Recordset& job, const db::Recordset& specification) {
    SheetValues v;
    v.inventory = regional::plainText(job["FINVNO"]);
    v.description = regional::plainText(job["FDESCRIPT"]);
    const db::Value start = job["FBEGIN"];
    v.start = start.isNull() ? dateOrEmpty(db::Value::fromDate(db::Date::fromDate(ui::today())))
                             : dateOrEmpty(start);
    v.due = dateOrEmpty(job["FDATE"]);
    v.units = numberOrEmpty(job["FQTY"]).trimmed();
    v.size = v.units.isEmpty() ? QStringLiteral("0") : v.units;
    v.project = regional::plainText(job["FNUMBER"]);
    v.hasSpecification = !specification.eof();
    if (!v.hasSpecification) return v;
    const auto text = [&specification](const char* field) {
        return regional::plainText(specification[field]);
    };
    v.company = text("FCOMPANY");
    v.calc1 = text("FCALC1");
    v.calc2 = text("FCALC2");
    v.calc3 = text("FCALC3");
    v.inspector = text("FINSPECT");
    v.inspected = dateOrEmpty(specification["FDATE"]);
    const QString result = text("FPASS");
    if (!result.isEmpty())
        v.result = result == QLatin1String("PASS") ? AuditResult::Pass : AuditResult::Fail;
    v.comments = commentLines(text("FCOMMENTS"));
    return v;
}

Sheet readSheet(const QString& job) {
    JobSpecRows rows = jobSpecRows(job);
    Sheet sheet;
    if (rows.job.eof())
        sheet.failure = kNotFound;
    else if (!rows.steps.isOpen() || rows.steps.eof())
        sheet.failure = kNoInventory;
    if (!sheet.failure.isEmpty()) return sheet;
    sheet.values = valuesOf(rows.job, rows.specification);
    sheet.steps = rows.steps;
    return sheet;
}

// Step texts are told apart exactly, letter case included.
class StepRuns {
public:
    // Whether the row opens a run: the first row, or a step text other than
    // the one before it.
    bool opensRun(const QString& step) const { return !m_any || step != m_step; }
    void take(const QString& step) {
        m_any = true;
        m_step = step;
    }
    bool any() const { return m_any; }

private:
    bool m_any = false;
    QString m_step;
};

void jobBlock(print::PageSurface& s, const SheetValues& v) {
    s.setFontSize(14);
    s.setFontBold(false);
    s.print();
    s.print({Tab{7}, "Manufacturing #:", Tab{28}, v.inventory, Tab{60}, "Date:", Tab{71}, v.start});
    s.print({Tab{7}, "Item Description:", Tab{28}, v.description, Tab{60}, "Due Date:", Tab{71},
             v.due});
    s.print({Tab{7}, "Company:", Tab{28}, v.company, Tab{60}, "Size:", Tab{71}, v.size});
    s.print();
}

// A step row: its run's heading on the run's first line, then its material.
void stepLine(print::PageSurface& s, const db::Recordset& steps, bool opensRun) {
    const QString material = regional::plainText(steps["FMATERIAL"]);
    if (!opensRun) {
        s.print({Tab{55}, material});
        return;
    }
    const QString step = regional::plainText(steps["FSTEP"]);
    s.print({Tab{13}, isUnassignedStep(step) ? QStringLiteral("Unassigned Materials") : step,
             Tab{55}, material});
}

void inspectionLine(print::PageSurface& s, const SheetValues& v) {
    const double w = s.scaleWidth();
    const double top = s.currentY();
    s.setFontBold(true);
    const double byWidth = s.textWidth(QStringLiteral("Inspection by:"));
    const double dateX = w - s.textWidth(QStringLiteral("Date:")) - 2400;
    s.setCurrentX(600);
    s.print({"Inspection by:"});
    s.setCurrentY(top);
    s.setCurrentX(dateX);
    s.print({"Date:"});
    s.setFontBold(false);
    if (!v.inspector.isEmpty()) {
        s.setCurrentY(top);
        s.setCurrentX(700 + byWidth);
        s.print({v.inspector});
    }
    if (!v.inspected.isEmpty()) {
        s.setCurrentY(top);
        s.setCurrentX(w - 2300);
        s.print({v.inspected});
    }
    const double under = top + s.textHeight(QStringLiteral("I"));
    s.setDrawWidth(1);
    s.line({600 + byWidth, under}, {dateX, under});
    s.line({w - 2400, under}, {w - 650, under});
    s.setCurrentX(0);
    s.setCurrentY(under);
    s.print();
}

void resultLine(print::PageSurface& s, const SheetValues& v) {
    s.setFontSize(18);
    s.setFontBold(true);
    const double w = s.scaleWidth();
    const double top = s.currentY();
    const auto width = [&s](const char* text) { return s.textWidth(QString::fromLatin1(text)); };
    if (v.result != AuditResult::None) {
        s.setFontTransparent(true);
        s.setDrawWidth(3);
        const double y = top + s.textHeight(QStringLiteral("P")) / 2;
        if (v.result == AuditResult::Pass)
            s.circle({(w - width("PASS")) / 2 - width("  "), y}, width("PASS   ") / 2, 0.5);
        else
            s.circle({(w + width("FAIL")) / 2 + width("/  "), y}, width("FAIL    ") / 2, 0.5);
        s.setDrawWidth(1);
    }
    s.setCurrentY(top);
    s.setCurrentX(w / 2 - width("PASS  "));
    s.print({"PASS"});
    s.setCurrentY(top);
    s.setCurrentX(w / 2);
    s.print({"/"});
    s.setCurrentY(top);
    s.setCurrentX(w / 2 + width("/  "));
    s.print({"FAIL"});
}

// "Final Audit Results" down to "Comments:", which no page break divides.
void auditBlock(print::PageSurface& s, const SheetValues& v) {
    s.setFontSize(16);
    s.setFontBold(true);
    printCentered(s, "Final Audit Results");
    s.setFontSize(14);
    s.setFontBold(false);
    s.print({Tab{25}, "Project #:", Tab{53}, v.project});
    s.print({Tab{25}, "Total Number of Units:", Tab{53}, v.units});
    s.print({Tab{25}, "MIL-STD 105E:", Tab{53}, v.calc1});
    s.print({Tab{25}, "Number of Defects Found:", Tab{53}, v.calc2});
    s.print({Tab{25}, "Based on 4% AQL:", Tab{53}, v.calc3});
    s.print();
    s.setFontSize(14);
    inspectionLine(s, v);
    resultLine(s, v);
    s.setFontSize(14);
    s.setFontBold(false);
    s.print();
    s.print({Tab{5}, "Comments:"});
}

void commentLine(print::PageSurface& s, const QString& line) { s.print({Tab{8}, line}); }

// The sheet's page entries, as the pass writes them and the drawer reads a
// page back from the entries around it. The sheet is one part of units in
// order, its step rows, the audit block and its comment lines, and a page
// that ends before one of them stores its place (placeEntry, the pager's
// entries); the last page stores minus the comment lines, as it always has
// (0 without any, which the page buttons count past the entry before it).
class SpecPage {
public:
    static qint32 endsBeforeStep(int position) { return placeEntry({0, position, 0}); }
    static qint32 endsBeforeAudit(int stepCount) { return placeEntry({0, stepCount, 0}); }
    static qint32 endsBeforeComment(int stepCount, qsizetype line) {
        return placeEntry({0, stepCount + 1 + line, 0});
    }
    static qint32 last(qsizetype comments) {
        return comments == 0 ? pageEntry(PageSection::Rows, 0)
                             : pageEntry(PageSection::CountedDown, comments - 1);
    }

    // Page currentPage of a sheet of `stepCount` step rows and `comments`
    // comment lines.
    SpecPage(const ReportSurface& report, int stepCount, qsizetype comments) {
        const int page = report.currentPage();
        const qsizetype first = unitOf(report.pageStarts(page - 1)).value_or(0);
        const std::optional<qsizetype> end = unitOf(report.pageStarts(page));
        const qsizetype audit = stepCount;
        const qsizetype firstLine = audit + 1;
        drawsSteps = first < audit;
        m_firstStep = static_cast<int>(std::min<qsizetype>(first, audit));
        m_stepEnd = static_cast<int>(std::min(end.value_or(audit), audit));
        drawsAudit = first <= audit && end.value_or(firstLine) > audit;
        drawsComments = end.value_or(firstLine + comments) > firstLine;
        firstComment = std::max<qsizetype>(first - firstLine, 0);
        commentEnd = end ? *end - firstLine : comments;
    }

    // Moves the step rows to the page's first, or past the last when none
    // is left for it.
    void toFirstStep(db::Recordset& steps) const {
        if (m_firstStep == 0) return;
        if (m_firstStep < steps.recordCount()) {
            steps.setAbsolutePosition(m_firstStep);
        } else {
            steps.moveLast();
            steps.moveNext();
        }
    }
    bool holdsStep(int position) const { return position < m_stepEnd; }

    bool drawsSteps = false;
    bool drawsAudit = false;
    bool drawsComments = false;
    qsizetype firstComment = 0;
    qsizetype commentEnd = 0;  // the line after the page's last

private:
    // The unit a page entry ends its page before; none for the last page's.
    static std::optional<qsizetype> unitOf(qint32 entry) {
        const std::optional<PagePlace> place = placeOf(entry);
        if (!place) return std::nullopt;
        return place->item;
    }

    int m_firstStep = 0;
    int m_stepEnd = 0;  // the step row after the page's last
};

}  // namespace

JobSpecRows jobSpecRows(const QString& job) {
    JobSpecRows rows;
    rows.job = mainDb.openRecordset(
        "SELECT FINVNO, FDESCRIPT, FBEGIN, FDATE, FQTY, FNUMBER FROM INFO WHERE FNUMBER = ? "
        "ORDER BY rowid LIMIT 1",
        db::RecordsetType::Snapshot, {db::Value(job)});
    if (rows.job.eof()) return rows;
    // A job without an item has no steps to find.
    const db::Value item = rows.job["FINVNO"];
    if (item.isNull()) return rows;
    rows.steps = mainDb.openRecordset(
        "SELECT FSTEP, FMATERIAL FROM INVID WHERE FINVID = ? ORDER BY FSTEPORDER, rowid",
        db::RecordsetType::Snapshot, {item});
    if (rows.steps.eof()) return rows;
    rows.specification = mainDb.openRecordset(
        "SELECT FCOMPANY, FCALC1, FCALC2, FCALC3, FCOMMENTS, FINSPECT, FDATE, FPASS FROM SPECS "
        "WHERE FJOB = ? ORDER BY rowid LIMIT 1",
        db::RecordsetType::Snapshot, {db::Value(job)});
    return rows;
}

QStringList commentLines(const QString& comments) {
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype end = comments.indexOf(QLatin1Char('\r')); end >= 0;
         end = comments.indexOf(QLatin1Char('\r'), from)) {
        lines.append(comments.mid(from, end - from));
        from = end + 2;
        if (from >= comments.size()) return lines;
    }
    if (from < comments.size()) lines.append(comments.mid(from));
    return lines;
}

void jobSpecRepHeader(print::PageSurface& s) {
    const double kept = s.fontSize();
    printHeader(s, {kJobSpecTitle});
    s.setFontSize(kept);
}

bool JobSpecRep(const ReportOutput& output, QString job) {
    return ReportPass::run(output, [job](ReportPass& pass) {
        ReportSurface& report = pass.surface();
        print::PageSurface& s = report;
        beginOneJobPass(pass, kCaption);
        Sheet sheet = readSheet(job);
        if (!sheet.failure.isEmpty()) pass.nothingToPrint(sheet.failure);
        const SheetValues& values = sheet.values;
        db::Recordset& steps = sheet.steps;
        const int stepCount = steps.recordCount();
        pass.progressSet(0, stepCount + 2);
        jobSpecRepHeader(s);
        pass.progressUpdate();
        jobBlock(s, values);
        pass.progressUpdate();

        // On paper a run cut by a page break goes on without its step text.
        s.setFontSize(12);
        StepRuns runs;
        for (; !steps.eof(); steps.moveNext()) {
            const QString step = regional::plainText(steps["FSTEP"]);
            const bool opensRun = runs.opensRun(step);
            // The empty line after a run stays on the page of the run.
            if (opensRun && runs.any()) s.print();
            if (report.pastLines(kLineRoom)) {
                pass.pageBreak(SpecPage::endsBeforeStep(steps.absolutePosition()));
                jobSpecRepHeader(s);
            }
            stepLine(s, steps, opensRun);
            runs.take(step);
            pass.progressUpdate();
        }
        s.print();
        pass.doEvents();

        s.print();
        s.setFontSize(14);
        if (report.pastLines(values.hasSpecification ? kAuditWithSheetRoom : kAuditRoom)) {
            pass.pageBreak(SpecPage::endsBeforeAudit(stepCount));
            jobSpecRepHeader(s);
        }
        auditBlock(s, values);

        s.setFontSize(12);
        qsizetype laidOut = 0;
        for (const QString& line : values.comments) {
            if (report.pastLines(kLineRoom)) {
                pass.pageBreak(SpecPage::endsBeforeComment(stepCount, laidOut));
                jobSpecRepHeader(s);
                s.setFontSize(12);
                s.setFontBold(false);
            }
            commentLine(s, line);
            ++laidOut;
        }
        pass.finish(SpecPage::last(laidOut), [job](FrmReport& window) { window.spec_load(job); });
    });
}

void jobSpecRepPart(ReportSurface& report, QString job) {
    print::PageSurface& s = report;
    Sheet sheet = readSheet(job);
    if (!sheet.failure.isEmpty()) report.nothingToDraw(sheet.failure);
    const SheetValues& values = sheet.values;
    db::Recordset& steps = sheet.steps;
    const int page = report.currentPage();
    const SpecPage bounds(report, steps.recordCount(), values.comments.size());
    bounds.toFirstStep(steps);
    s.setFontSize(10);
    s.setFontBold(false);
    s.setCurrentX(0);
    s.setCurrentY(0);
    jobSpecRepHeader(s);
    s.setFontSize(14);
    if (page == 1) jobBlock(s, values);

    // Each page heads its first run, also one that began on the page before.
    s.setFontSize(12);
    StepRuns runs;
    if (bounds.drawsSteps) {
        for (; !steps.eof() && bounds.holdsStep(steps.absolutePosition()); steps.moveNext()) {
            const QString step = regional::plainText(steps["FSTEP"]);
            const bool opensRun = runs.opensRun(step);
            if (opensRun && runs.any()) s.print();
            stepLine(s, steps, opensRun);
            runs.take(step);
        }
        if (runs.any()) s.print();
    }
    if (bounds.drawsAudit) {
        // The audit block follows the steps' own empty line where the page
        // has steps, as the layout put it.
        if (runs.any()) s.print();
        s.setFontSize(14);
        auditBlock(s, values);
    }
    if (bounds.drawsComments) {
        s.setFontSize(12);
        s.setFontBold(false);
        for (qsizetype line = bounds.firstComment;
             line < bounds.commentEnd && line < values.comments.size(); ++line)
            commentLine(s, values.comments[line]);
    }
    printFooter(report, page);
}

}  // namespace supervisor
