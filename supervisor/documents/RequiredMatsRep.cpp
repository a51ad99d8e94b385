#include "supervisor/documents/RequiredMatsRep.h"

#include <functional>
#include <vector>

#include "core/Regional.h"
#include "platform/print/PageSurface.h"
#include "supervisor/documents/RequiredMatsRows.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportOutput.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/ReportSurface.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

constexpr double kPrinterBreak = 0.9;
// The one-job report's: lower than on paper, as its preview page ends one row
// past its break.
constexpr double kPreviewBreak = 0.8;
constexpr double kBodyFontSize = 10;

// Where a line's yards and pieces end, as shares of the page width. The
// heads stand over the printer's; the preview's figures end 0.05 short.
struct FigureColumns {
    double yards;
    double quantity;
};
constexpr FigureColumns kPaperColumns{0.87, 0.75};
constexpr FigureColumns kPreviewColumns{0.82, 0.7};
constexpr FigureColumns kJobColumns{0.84, 0.65};
constexpr double kDateColumn = 0.99;

// A column head: left at its share of the width, or ending there.
struct Head {
    const char* text;
    double at;
    bool right;
};

// The page header of both reports: the company and the title between
// double rules, the bold heads at 14 points on one line, a rule under them
// and a line's height of room; the rows follow in 10 points.
void materialsHeader(print::PageSurface& s, const QString& title,
                     std::initializer_list<Head> heads) {
    s.setFontBold(false);
    printHeader(s, {title});
    s.setCurrentX(0);
    s.setFontSize(14);
    s.setFontBold(true);
    bool first = true;
    for (const Head& head : heads) {
        if (!first) lineBack(s);
        first = false;
        if (head.right) {
            printRightAt(s, head.at, QString::fromUtf8(head.text));
        } else {
            s.setCurrentX(head.at * s.scaleWidth());
            s.print({head.text});
        }
    }
    s.setFontBold(false);
    rule(s);
    s.setCurrentX(0);
    s.setCurrentY(s.currentY() + s.textHeight(QStringLiteral("I")));
    s.setFontSize(kBodyFontSize);
}

// A value on the line just printed, from the left at a share of the width.
void leftOnLine(print::PageSurface& s, double at, const QString& text) {
    lineBack(s);
    s.setCurrentX(at * s.scaleWidth());
    s.print({text});
}

// The figure of a line: yards when priced per inch, else pieces; nothing
// when it is missing.
void figureOnLine(print::PageSurface& s, FigureColumns columns, bool perInch,
                  const std::optional<double>& yards, const std::optional<double>& quantity) {
    if (perInch && yards) {
        lineBack(s);
        printRightAt(s, columns.yards, yardsText(*yards));
    } else if (!perInch && quantity) {
        lineBack(s);
        printRightAt(s, columns.quantity, quantityText(*quantity));
    }
}

void dateOnLine(print::PageSurface& s, const db::Value& date) {
    lineBack(s);
    printRightAt(s, kDateColumn, regional::generalDateText(date));
}

}  // namespace

QString requiredMatsTitle(int priorityreq, const QString& conditionreq) {
    switch (requiredMatsMode(priorityreq)) {
        case kByPriority:
            return QStringLiteral("Required Materials for Priority: ") + conditionreq;
        case kByPayGroup:
            return QStringLiteral("Required Materials for Pay Group: ") + conditionreq;
        case kByMaterial:
            break;
    }
    return QStringLiteral("Required Materials for Material: ") + conditionreq;
}

QString jobMatsTitle(const QString& conditionreq) {
    return QStringLiteral("Required Materials for Job: ") + conditionreq;
}

namespace {

// The sums of a group; a missing figure counts 0. The flag is its last row's.
struct GroupTotals {
    double quantity = 0;
    double yards = 0;
    double price = 0;
    bool perInch = false;

    void add(const RequiredMatsRow& row) {
        quantity += row.quantity.value_or(0);
        yards += row.yards.value_or(0);
        price += row.price.value_or(0);
        perInch = row.perInch;
    }
};

void groupHeading(print::PageSurface& s, const QString& group) {
    s.setFontBold(true);
    s.setCurrentX(0);
    s.print({group});
    s.setFontBold(false);
    rule(s);
    s.setCurrentX(0);
    s.setCurrentY(s.currentY() + 0.007 * s.scaleHeight());
}

void rowLine(print::PageSurface& s, const RequiredMatsRow& row, FigureColumns columns) {
    s.setFontSize(kBodyFontSize);
    s.setFontBold(false);
    s.setCurrentX(0);
    s.print({row.job});
    leftOnLine(s, 0.15, row.inventoryId);
    leftOnLine(s, 0.3, row.description);
    figureOnLine(s, columns, row.perInch, row.yards, row.quantity);
    dateOnLine(s, row.date);
}

void totalsLine(print::PageSurface& s, const GroupTotals& totals, FigureColumns columns) {
    rule(s);
    s.setCurrentX(0);
    s.setCurrentY(s.currentY() + 0.004 * s.scaleHeight());
    s.setFontBold(true);
    if (totals.perInch)
        printRightAt(s, columns.yards, yardsText(totals.yards));
    else
        printRightAt(s, columns.quantity, quantityText(totals.quantity));
    lineBack(s);
    printRightAt(s, kDateColumn, priceText(totals.price));
    s.setCurrentY(s.currentY() + s.textHeight(QStringLiteral("P")) / 2);
    s.setFontBold(false);
}

// Lays out the rows from `from` up to `to` one group at a time: its heading,
// its lines, its totals. `beforeLine` runs before each heading and line with
// the position of the row it is for (the pass's page-break test);
// `afterRow` after each row's line.
void groupsOf(print::PageSurface& s, const std::vector<RequiredMatsRow>& rows, std::size_t from,
              std::size_t to, FigureColumns columns,
              const std::function<void(std::size_t)>& beforeLine,
              const std::function<void()>& afterRow) {
    for (std::size_t position = from; position < to;) {
        const QString group = rows[position].group;
        GroupTotals totals;
        beforeLine(position);
        groupHeading(s, group);
        for (; position < to && rows[position].group == group; ++position) {
            totals.add(rows[position]);
            beforeLine(position);
            rowLine(s, rows[position], columns);
            afterRow();
        }
        totalsLine(s, totals, columns);
    }
}

void jobLine(print::PageSurface& s, const JobMatsRow& row) {
    s.setFontSize(kBodyFontSize);
    s.setFontBold(false);
    s.setCurrentX(0);
    s.print({row.group});
    figureOnLine(s, kJobColumns, row.perInch, row.yards, row.quantity);
    dateOnLine(s, row.date);
}

// The start of both passes: the progress, and on paper portrait in the
// printer font.
void startPass(ReportPass& pass) {
    pass.progressShow(kRequiredMatsCaption);
    setUpSurface(pass.surface(), kBodyFontSize);
}

// The preview's pages of the required materials report: each opens with the
// heading of its first row's group, and each group on it ends with the
// totals of its rows there; a page ends before the row that, with its
// group's totals, would pass its footer, its entry that row's position.
PreviewPager previewPages(const std::vector<RequiredMatsRow>& rows,
                          const std::function<void(print::PageSurface&)>& header,
                          const std::function<void()>& laidOut) {
    const auto count = static_cast<qsizetype>(rows.size());
    const auto group = [&rows](qsizetype row) -> const QString& {
        return rows[static_cast<std::size_t>(row)].group;
    };
    const auto sameGroup = [count, group](qsizetype a, qsizetype b) {
        return a >= 0 && b < count && group(a) == group(b);
    };
    // The totals of the rows of `last`'s group from the page's first on.
    const auto totalsUpTo = [&rows, sameGroup](qsizetype first, qsizetype last) {
        GroupTotals totals;
        qsizetype from = last;
        while (from > first && sameGroup(from - 1, from)) --from;
        for (qsizetype row = from; row <= last; ++row)
            totals.add(rows[static_cast<std::size_t>(row)]);
        return totals;
    };
    PagerPart part;
    part.items = count;
    part.item = [&rows, sameGroup, totalsUpTo](const PagePlace& first, qsizetype row) {
        return PagerLines{
            1, [&rows, sameGroup, totalsUpTo, first, row](print::PageSurface& s, qsizetype) {
                const RequiredMatsRow& line = rows[static_cast<std::size_t>(row)];
                if (!sameGroup(row - 1, row)) groupHeading(s, line.group);
                rowLine(s, line, kPreviewColumns);
                if (!sameGroup(row, row + 1))
                    totalsLine(s, totalsUpTo(first.item, row), kPreviewColumns);
            }};
    };
    // A page that starts inside a group heads it again.
    part.heads = [&rows, sameGroup](print::PageSurface& s, const PagePlace& first) {
        if (sameGroup(first.item - 1, first.item))
            groupHeading(s, rows[static_cast<std::size_t>(first.item)].group);
    };
    // A page that ends inside a group closes it with the totals of its rows.
    part.closing = [sameGroup, totalsUpTo](const PagePlace& first, const PagePlace& end) {
        const qsizetype last = end.item - 1;
        if (last < first.item || !sameGroup(last, end.item)) return PagerLines{};
        return PagerLines{
            1, [totals = totalsUpTo(first.item, last)](print::PageSurface& s, qsizetype) {
                totalsLine(s, totals, kPreviewColumns);
            }};
    };
    part.rowPositions = true;
    part.endEntry = pageEndsBefore(count);
    part.laidOut = laidOut;
    return PreviewPager([header](print::PageSurface& s, const PagePlace&) { header(s); },
                        {std::move(part)});
}

}  // namespace

QVariantList RequiredMatsInputs::toInputs() const { return {priorityreq, conditionreq, pass}; }

RequiredMatsInputs RequiredMatsInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toInt(), in[2].toString(), in[3].toStringList()};
}

QVariantList JobMatsInputs::toInputs() const { return {conditionreq}; }

JobMatsInputs JobMatsInputs::fromInputs(const ReportInputs& in) { return {in[1].toString()}; }

void requiredMatsRepHeader(print::PageSurface& s, int priorityreq, const QString& conditionreq) {
    materialsHeader(s, requiredMatsTitle(priorityreq, conditionreq),
                    {{"Job Number", 0, false},
                     {"Inventory ID", 0.15, false},
                     {"Job Description", 0.3, false},
                     {"Quantity", kPaperColumns.quantity, true},
                     {"Yards", kPaperColumns.yards, true},
                     {"Date", kDateColumn, true}});
}

bool RequiredMatsRep(const ReportOutput& output, int priorityreq, QString conditionreq,
                     QStringList pass) {
    return ReportPass::run(
        output, [priorityreq, conditionreq, excluded = std::move(pass)](ReportPass& pass) {
            startPass(pass);
            const std::vector<RequiredMatsRow> rows =
                requiredMatsRows(priorityreq, conditionreq, excluded);
            if (rows.empty()) pass.nothingToPrint(kNoMaterials);
            const auto count = static_cast<qint32>(rows.size());
            pass.progressSet(0, count);
            print::PageSurface& s = pass.surface();
            const auto header = [priorityreq, conditionreq](print::PageSurface& p) {
                requiredMatsRepHeader(p, priorityreq, conditionreq);
            };
            qint32 last = pageEndsBefore(count);
            if (pass.isPrinter()) {
                header(s);
                groupsOf(
                    s, rows, 0, rows.size(), kPaperColumns,
                    [&](std::size_t position) {
                        if (!pass.pageFull(kPrinterBreak, kPrinterBreak)) return;
                        pass.pageBreak(pageEndsBefore(position));
                        header(s);
                    },
                    [&pass] { pass.progressUpdate(); });
            } else {
                last = previewPages(rows, header, [&pass] { pass.progressUpdate(); }).layOut(pass);
            }
            pass.finish(last, [priorityreq, conditionreq, excluded](FrmReport& window) {
                window.req_load(priorityreq, conditionreq, excluded);
            });
        });
}

void requiredMatsRepPart(ReportSurface& report, int priorityreq, const QString& conditionreq,
                         const QStringList& pass) {
    const std::vector<RequiredMatsRow> rows = requiredMatsRows(priorityreq, conditionreq, pass);
    topOfPage(report, kBodyFontSize);
    // Rows gone since the layout leave the page shorter, or empty.
    previewPages(
        rows,
        [priorityreq, conditionreq](print::PageSurface& s) {
            requiredMatsRepHeader(s, priorityreq, conditionreq);
        },
        nullptr)
        .drawPage(report);
    printFooter(report, report.currentPage());
}

void jobMatsRepHeader(print::PageSurface& s, const QString& conditionreq) {
    materialsHeader(s, jobMatsTitle(conditionreq),
                    {{"Material/Color", 0, false},
                     {"Quantity", kJobColumns.quantity, true},
                     {"Yards", kJobColumns.yards, true},
                     {"Date", kDateColumn, true}});
}

bool JobMatsRep(const ReportOutput& output, QString conditionreq) {
    return ReportPass::run(output, [conditionreq](ReportPass& pass) {
        startPass(pass);
        const std::vector<JobMatsRow> rows = jobMatsRows(conditionreq);
        if (rows.empty()) pass.nothingToPrint(kNoMaterials);
        const auto count = static_cast<qint32>(rows.size());
        pass.progressSet(0, count);
        print::PageSurface& s = pass.surface();
        jobMatsRepHeader(s, conditionreq);
        for (std::size_t position = 0; position < rows.size(); ++position) {
            if (pass.pageFull(kPrinterBreak, kPreviewBreak)) {
                pass.pageBreak(pageEndsWith(position));
                jobMatsRepHeader(s, conditionreq);
            }
            jobLine(s, rows[position]);
            pass.progressUpdate();
        }
        pass.finish(pageEndsBefore(count),
                    [conditionreq](FrmReport& window) { window.req2_load(conditionreq); });
    });
}

void jobMatsRepPart(ReportSurface& report, const QString& conditionreq) {
    const std::vector<JobMatsRow> rows = jobMatsRows(conditionreq);
    print::PageSurface& s = report;
    topOfPage(s, kBodyFontSize);
    jobMatsRepHeader(s, conditionreq);
    const ReportSurface::Rows page = report.pageRows(static_cast<qsizetype>(rows.size()));
    for (qsizetype position = page.from; position < page.to; ++position)
        jobLine(s, rows[static_cast<std::size_t>(position)]);
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
