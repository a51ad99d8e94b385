#include "supervisor/reports/PriorityRep.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/reports/FrmReport.h"
#include "supervisor/reports/PriorityCells.h"
#include "supervisor/reports/ReportPass.h"
#include "supervisor/reports/Reports.h"

namespace supervisor {

namespace {

// A priority or a pay group; an empty one is a key of its own.
using Key = std::optional<std::int32_t>;

struct Choice {
    bool detail;
    bool grouped;
    bool groupFirst;  // "GTP": pay group, then priority

    Choice(bool detailpri, bool grouppri, const QString& order)
        : detail(detailpri), grouped(grouppri), groupFirst(order == QLatin1String("GTP")) {}

    const char* firstField() const { return groupFirst ? "FGROUP" : "FPRI"; }
    const char* secondField() const { return groupFirst ? "FPRI" : "FGROUP"; }
};

struct SplitLine {
    Key first;
    Key second;
    db::Value total;
    db::Value income;
    db::Value number;
    db::Value rem;
    db::Value invno;
    db::Value description;
    bool cut = false;
};

Key keyOf(const db::Value& value) {
    if (value.isNull() || value.isEmpty()) return std::nullopt;
    return value.toLong();
}

QString keyText(const Key& key) { return key ? QString::number(*key) : QString(); }

// Every split with items remaining, by the first key, the second (when
// grouped, and always by pay group first), the job number and the table's
// order.
std::vector<SplitLine> splitLines(const Choice& choice) {
    const QString order = choice.groupFirst ? "FGROUP, FPRI, FNUMBER"
                          : choice.grouped  ? "FPRI, FGROUP, FNUMBER"
                                            : "FPRI, FNUMBER";
    db::Recordset rows = mainDb.openRecordset(
        QStringLiteral("SELECT FREM*FMINPER/60 AS total, FREM*FMONEY AS Income, FNUMBER, FREM, "
                       "FINVNO, FDUP, %1 AS \"first\", %2 AS \"second\", FDESCRIPT, FCUT, FDATE "
                       "FROM INFO WHERE FREM > 0 ORDER BY %3, rowid")
            .arg(choice.firstField(), choice.secondField(), order),
        db::RecordsetType::Snapshot);
    std::vector<SplitLine> lines;
    for (; !rows.eof(); rows.moveNext()) {
        const db::Value cut = rows.field("FCUT");
        lines.push_back({keyOf(rows.field("first")), keyOf(rows.field("second")),
                         rows.field("total"), rows.field("Income"), rows.field("FNUMBER"),
                         rows.field("FREM"), rows.field("FINVNO"), rows.field("FDESCRIPT"),
                         !cut.isNull() && cut.toBool()});
    }
    rows.close();
    return lines;
}

struct Sums {
    db::Value total;
    db::Value income;
};

// The condition on a key: equal to it, bound, or empty.
QString keyCondition(const char* field, const Key& key, db::Params& params) {
    if (!key) return QStringLiteral(" AND %1 IS NULL").arg(field);
    params.push_back(db::Value::fromLong(*key));
    return QStringLiteral(" AND %1 = ?").arg(field);
}

// The sums of a head over every open split of its keys: the group's, or,
// with `second`, the sub-group's.
Sums headSums(const Choice& choice, const Key& first, const std::optional<Key>& second = {}) {
    db::Params params;
    QString sql = QStringLiteral(
        "SELECT sum(FREM*FMINPER/60) AS total, sum(FREM*FMONEY) AS Income FROM INFO "
        "WHERE FREM > 0");
    sql += keyCondition(choice.firstField(), first, params);
    if (second) {
        sql += keyCondition(choice.secondField(), *second, params);
        sql += QStringLiteral(" GROUP BY %1").arg(choice.secondField());
    }
    db::Recordset rows = mainDb.openRecordset(sql, db::RecordsetType::Snapshot, params);
    Sums sums{db::Value::null(), db::Value::null()};
    if (!rows.eof()) sums = {rows.field("total"), rows.field("Income")};
    rows.close();
    return sums;
}

// A head line: the key at `at`, the hours ending at 0.85 and the income at
// the right edge of the page.
void headLine(print::PageSurface& s, double at, const Key& key, const Sums& sums) {
    cellAt(s, at, keyText(key));
    cellEndingAt(s, 0.85, hoursCell(sums.total));
    cellEndingAt(s, 1.0, incomeCell(sums.income));
    endLine(s);
}

void detailLine(print::PageSurface& s, const SplitLine& line) {
    cellAt(s, 0.10, regional::plainText(line.number));
    cellAt(s, 0.18, regional::plainText(line.invno));
    cellAt(s, 0.30, descriptionCell(line.description));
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
    const Choice& choice;
    const std::vector<SplitLine>& lines;
    double headSize = 12;
    bool blankBeforeGroup = true;
    // The test for room for k more lines before the row at a position.
    std::function<Break(double k, std::size_t position)> breakBefore = [](double, std::size_t) {
        return Break::None;
    };
    std::function<void()> step = [] {};
};

void groupHead(const Drawing& d, const Key& group) {
    print::PageSurface& s = d.s;
    if (d.blankBeforeGroup) lineDown(s);
    s.setFontSize(d.headSize);
    s.setFontBold(true);
    headLine(s, 0, group, headSums(d.choice, group));
    s.setFontBold(false);
    s.setFontSize(12);
    rule(s);
    s.setCurrentX(0);
    if (!d.choice.detail) lineDown(s);
}

void subGroupHead(const Drawing& d, const Key& group, const Key& subGroup) {
    print::PageSurface& s = d.s;
    const Sums sums = headSums(d.choice, group, subGroup);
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
    const std::vector<SplitLine>& lines = d.lines;
    std::size_t position = from;
    while (position < to) {
        d.breakBefore(7, position);
        const Key group = lines[position].first;
        groupHead(d, group);
        bool restart = false;
        while (!restart && position < to && lines[position].first == group) {
            if (d.breakBefore(3, position) == Break::Restart) break;
            if (!d.choice.grouped) {
                if (d.choice.detail) detailLine(d.s, lines[position]);
                ++position;
                d.step();
                continue;
            }
            const Key subGroup = lines[position].second;
            subGroupHead(d, group, subGroup);
            while (position < to && lines[position].first == group &&
                   lines[position].second == subGroup) {
                if (d.choice.detail) {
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

QString columnHeads(const Choice& choice) {
    if (choice.detail) {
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

void priorityRepHeader(print::PageSurface& s, bool detailpri, bool grouppri, const QString& order) {
    const Choice choice(detailpri, grouppri, order);
    const double kept = s.fontSize();
    printHeader(s, {grouppri ? "Priority Summary Grouped by Pay Group" : "Priority Summary"});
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

bool PriorityRep(const ReportOutput& output, bool detailpri, bool grouppri, const QString& order) {
    return ReportPass::run(output, [detailpri, grouppri, order](ReportPass& pass) {
        pass.progressShow(kPriorityProgress);
        const Choice choice(detailpri, grouppri, order);
        const std::vector<SplitLine> lines = splitLines(choice);
        if (lines.empty()) pass.nothingToPrint(kNoOpenSplits);
        const int count = static_cast<int>(lines.size());
        pass.progressSet(0, count);

        ReportSurface& report = pass.surface();
        print::PageSurface& s = report;
        if (pass.isPrinter()) {
            s.setOrientation(print::kPortrait);
            s.setFontName(kPrinterFont);
        }
        priorityScale(report);
        topOfPage(s, 12);
        priorityRepHeader(s, detailpri, grouppri, order);

        Drawing drawing{s, choice, lines};
        // A preview page begins with the group head of its first row: the
        // entry is that row's position.
        drawing.breakBefore = [&](double k, std::size_t position) {
            if (!report.pastLines(k)) return Break::None;
            pass.pageBreak(static_cast<qint32>(position));
            priorityRepHeader(s, detailpri, grouppri, order);
            return pass.isPrinter() ? Break::GoOn : Break::Restart;
        };
        drawing.step = [&pass] {
            pass.progressUpdate();
            pass.doEvents();
        };
        drawGroups(drawing, 0, lines.size());
        pass.finish(count, [detailpri, grouppri, order](FrmReport& window) {
            window.pri_load(detailpri, grouppri, order);
        });
    });
}

void priorityRepPart(ReportSurface& report, bool detailpri, bool grouppri, const QString& order) {
    const Choice choice(detailpri, grouppri, order);
    const std::vector<SplitLine> lines = splitLines(choice);
    if (lines.empty()) report.nothingToDraw(kNoOpenSplits);
    print::PageSurface& s = report;
    topOfPage(s, 12);
    priorityScale(report);
    priorityRepHeader(s, detailpri, grouppri, order);
    const ReportSurface::Rows rows = report.pageRows(static_cast<qsizetype>(lines.size()));
    const Drawing drawing{s, choice, lines, 14, false};
    drawGroups(drawing, static_cast<std::size_t>(rows.from), static_cast<std::size_t>(rows.to));
    printFooter(report, report.currentPage());
}

}  // namespace supervisor
