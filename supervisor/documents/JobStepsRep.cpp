#include "supervisor/documents/JobStepsRep.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/print/PageSurface.h"
#include "supervisor/documents/JobStepRows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/ReportSurface.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

constexpr double kPrinterBreak = 0.9;
constexpr double kPreviewBreak = 0.7;
// The gap between a rule and the line below it, as a share of the page height.
constexpr double kRuleGap = 0.0014;

double ruleGap(const print::PageSurface& s) { return kRuleGap * s.scaleHeight(); }

// Where the three figures of a line stand.
struct Columns {
    int text;
    int items;
    int perItem;
};
constexpr Columns kStepColumns{3, 35, 53};
constexpr Columns kEmployeeColumns{15, 40, 60};

// A line's text and figures; the hours start where "Hours" would end at 0.92
// of the width, in the line's own size.
void figuresLine(print::PageSurface& s, Columns at, const QString& text, std::int64_t minutes,
                 std::int64_t items) {
    s.print({print::Tab{at.text}, text});
    lineBack(s);
    s.print({print::Tab{at.items}, stepItemsText(items)});
    if (const QString perItem = timePerItemText(minutes, items); !perItem.isEmpty()) {
        lineBack(s);
        s.print({print::Tab{at.perItem}, perItem});
    }
    lineBack(s);
    s.setCurrentX(0.92 * s.scaleWidth() - s.textWidth(QStringLiteral("Hours")));
    s.print({stepHoursText(minutes)});
}

// Lays the rows out one step at a time, as the pass does over the whole report
// and the drawer over one page: a step line per row, or, broken down by
// employee, the employee lines of each step closed by its total.
class StepLayout {
public:
    StepLayout(print::PageSurface& s, const std::vector<StepRow>& rows, bool detail,
               std::size_t first)
        : m_s(s), m_rows(rows), m_detail(detail), m_i(first) {
        if (first < rows.size()) m_step = rows[first].step;
    }

    std::size_t index() const { return m_i; }
    bool employeeLineDrawn() const { return m_employeeLines; }
    // A page header was drawn: the next line stands right under it.
    void pageTop() { m_top = true; }

    // One step of the layout: a line, and the next row, except where a step
    // total closes the step before the row's.
    void next() {
        const StepRow& row = m_rows[m_i];
        if (!m_detail) {
            ruledLine(row.step, row.minutes, row.items, true);
            ++m_i;
        } else if (row.step != m_step) {
            closeStep(true);
            m_step = row.step;
            m_minutes = 0;
            m_items = 0;
        } else {
            employeeLine(row);
            m_minutes += row.minutes;
            m_items += row.items;
            ++m_i;
        }
    }

    // The total line of the current step over the employee lines laid out
    // since it began.
    void closeStep(bool emptyLineAfter) { ruledLine(m_step, m_minutes, m_items, emptyLineAfter); }

private:
    // A step line or step total: a rule across the page (on the header's own
    // rule right under it), the line below it, and an empty line after.
    void ruledLine(const QString& step, std::int64_t minutes, std::int64_t items,
                   bool emptyLineAfter) {
        m_s.setFontSize(14);
        m_s.setCurrentX(0);
        rule(m_s);
        m_s.setCurrentX(0);
        m_s.setCurrentY(m_s.currentY() + ruleGap(m_s));
        figuresLine(m_s, kStepColumns, step, minutes, items);
        if (emptyLineAfter) m_s.print();
        m_top = false;
    }

    void employeeLine(const StepRow& row) {
        m_s.setFontSize(12);
        if (m_top) {
            m_s.setCurrentY(m_s.currentY() + ruleGap(m_s));
            m_s.print();
        }
        figuresLine(m_s, kEmployeeColumns, row.employee, row.minutes, row.items);
        m_top = false;
        m_employeeLines = true;
    }

    print::PageSurface& m_s;
    const std::vector<StepRow>& m_rows;
    const bool m_detail;
    std::size_t m_i;
    QString m_step;
    std::int64_t m_minutes = 0;
    std::int64_t m_items = 0;
    bool m_top = true;
    bool m_employeeLines = false;
};

}  // namespace

QVariantList JobStepsInputs::toInputs() const {
    return {detail, stepRowsList(rows), static_cast<int>(rows.size()), job, isjob};
}

JobStepsInputs JobStepsInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toBool(), stepRowsFrom(in[2].toList(), in[3].toInt()), in[4].toString(),
            in[5].toBool()};
}

QString jobStepsTitle(const QString& job) { return QStringLiteral("Job Steps for ") + job; }

void jobStepsRepHeader(print::PageSurface& s, const QString& job, bool detail) {
    s.setFontBold(false);
    printHeader(s, {jobStepsTitle(job)});
    s.setCurrentX(0);
    if (detail) {
        s.setFontSize(12);
        s.print({print::Tab{15}, "Employee"});
        lineBack(s);
        s.print({print::Tab{38}, "Items"});
        lineBack(s);
        s.print({print::Tab{57}, "Time/Item (mm:ss)"});
        lineBack(s);
        printRightAt(s, 1.0, QStringLiteral("Hours (hh:mm)"));
    }
    s.setFontSize(14);
    s.print({"Step Description"});
    lineBack(s);
    s.print({print::Tab{32}, "Total Items"});
    lineBack(s);
    s.print({print::Tab{50}, "Avg/Item (mm:ss)"});
    lineBack(s);
    printRightAt(s, 1.0, QStringLiteral("Total Hours (hh:mm)"));
    s.setCurrentY(s.currentY() + ruleGap(s));
    rule(s);
    s.setCurrentX(0);
}

bool JobStepsRep(const ReportOutput& output, QString job, bool isjob, bool detail) {
    return ReportPass::run(output, [job, isjob, detail](ReportPass& pass) {
        pass.progressShow(kJobStepsCaption);
        print::PageSurface& s = pass.surface();
        topOfPage(s, 14);
        QString number = job;
        if (!isjob) {
            const std::optional<QString> first = firstJobOfItem(job);
            if (!first) pass.nothingToPrint(kNoJobForItem);
            number = *first;
        }
        std::vector<StepRow> rows = jobStepRows(number, detail);
        // A job whose punches make no pair has nothing to show either.
        if (rows.empty()) pass.nothingToPrint(kNoStepPunches);
        sortSteps(rows);
        const int length = static_cast<int>(rows.size());

        jobStepsRepHeader(s, number, detail);
        pass.progressSet(0, length);
        StepLayout layout(s, rows, detail, 0);
        while (layout.index() < rows.size()) {
            if (pass.pageFull(kPrinterBreak, kPreviewBreak)) {
                pass.pageBreak(pageEndsWith(layout.index()));
                jobStepsRepHeader(s, number, detail);
                layout.pageTop();
            }
            layout.next();
            pass.progressUpdate(static_cast<int>(layout.index()));
        }
        if (detail) layout.closeStep(false);
        pass.finish(pageEndsBefore(length),
                    [detail, list = stepRowsList(rows), length, number](FrmReport& w) {
                        w.steps_load(detail, list, length, number, true);
                    });
    });
}

void jobStepsRepPart(ReportSurface& report, bool detail, const std::vector<StepRow>& rows,
                     const QString& job) {
    print::PageSurface& s = report;
    topOfPage(s, 14);
    jobStepsRepHeader(s, job, detail);
    const ReportSurface::Rows page = report.pageRows(static_cast<qsizetype>(rows.size()));
    StepLayout layout(s, rows, detail, static_cast<std::size_t>(page.from));
    while (layout.index() < static_cast<std::size_t>(page.to)) layout.next();
    if (detail && layout.employeeLineDrawn()) layout.closeStep(false);
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
