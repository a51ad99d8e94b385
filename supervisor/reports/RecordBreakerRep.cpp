#include "supervisor/reports/RecordBreakerRep.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/jobs/JobTotalsStore.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/ReportTable.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// The page area counts this many units less down than its height.
constexpr double kPrinterReduction = 50;
constexpr double kPreviewReduction = 100;
// The share of the page height between the title lines and above the rule
// under the heads.
constexpr double kGap = 0.0014;

QString money(db::Currency value) { return regional::formatNumber(value.toDouble(), "$##,##0.00"); }

db::Currency minus(db::Currency a, db::Currency b) {
    db::Currency difference;
    if (__builtin_sub_overflow(a.units, b.units, &difference.units)) throw FigureOverflow();
    return difference;
}

void setUp(print::PageSurface& s) {
    setUpSurface(s, 12);
    s.reduceScaleHeight(s.isPrinter() ? kPrinterReduction : kPreviewReduction);
}

// The print column of the job, after the place's six.
constexpr int kJobColumn = 7;

// The place of an entry, a number item and ")", at print column 1; the line
// goes on after it. From place 100 on it reaches the job's column, from 1000
// on it passes it, which would send the job and the amounts to the next
// line: such a place is printed smaller, its gap (textGap) short of the job.
void placeItem(print::PageSurface& s, const QString& place) {
    s.print({print::Tab{1}}, print::LineEnd::GoOn);
    printFitted(s, place, s.columnX(kJobColumn) - textGap(s),
                [&] { s.print({place}, print::LineEnd::GoOn); });
}

// Entry i of the ranking, its place printed as a number item.
void entryLine(print::PageSurface& s, std::size_t i, const RankedSplit& entry) {
    placeItem(s, numberItem(static_cast<std::int64_t>(i) + 1) + ")");
    s.print({print::Tab{kJobColumn}, entry.job, print::Tab{20}, money(entry.income), print::Tab{40},
             money(entry.cost), print::Tab{60}, money(entry.profit)});
}

// Places an entry in a ranking of at most `capacity` entries: before the
// first entry it beats, so entries of an equal profit keep their order.
void place(Ranking& ranking, const RankedSplit& entry, bool top, std::size_t capacity) {
    const auto beaten = std::find_if(ranking.begin(), ranking.end(), [&](const RankedSplit& other) {
        return top ? other.profit.units < entry.profit.units
                   : other.profit.units > entry.profit.units;
    });
    if (beaten == ranking.end() && ranking.size() >= capacity) return;
    ranking.insert(beaten, entry);
    if (ranking.size() > capacity) ranking.pop_back();
}

// A job's figures, computed once in a run.
struct JobComputed {
    double items = 0;
    double minutes = 0;
    db::Currency material;
};

const JobComputed& figuresOf(const QString& job, std::map<QString, JobComputed>& known) {
    const auto found = known.find(job);
    if (found != known.end()) return found->second;
    JobComputed figures;
    figures.items = sumPackagedItems(job);
    figures.minutes = jobLaborTotals(job, LaborFigure::Minutes);
    figures.material = jobMaterialCost(job);
    return known.emplace(job, figures).first->second;
}

}  // namespace

QString recordBreakerTitle(bool top, int num) {
    return QString(top ? "Top " : "Bottom ") + QString::number(num) + " profit producing jobs";
}

void recordBreakerRepHeader(print::PageSurface& s, int num, bool top, QDate start, QDate end) {
    s.setFontSize(24);
    printCentered(s, companyName);
    s.setFontSize(18);
    doubleRule(s);
    s.setTitle(recordBreakerTitle(top, num));
    printCentered(s, s.title());
    s.setCurrentY(s.currentY() + kGap * s.scaleHeight());
    printCentered(s, "From " + regional::shortDateText(db::Date::fromDate(start)) + " to " +
                         regional::shortDateText(db::Date::fromDate(end)));
    doubleRule(s);
    s.setCurrentX(0);
    s.setFontSize(14);
    s.setFontBold(true);
    s.print({print::Tab{4}, "Job Number", print::Tab{18}, "Income", print::Tab{35}, "Costs",
             print::Tab{55}, "Profit"});
    // The rule leaves the position at the right edge, so the first entry
    // goes to the line below the next: an empty line under the rule.
    s.lineRelative({0, kGap * s.scaleHeight()}, {s.scaleWidth(), 0});
    s.setFontSize(12);
    s.setFontBold(false);
}

bool RecordBreakerRep(const ReportOutput& output, bool top, QDate start, QDate end, int num) {
    return ReportPass::run(output, [top, start, end, num](ReportPass& pass) {
        print::PageSurface& s = pass.surface();
        setUp(s);
        pass.progressShow("Generating Record Breaker Report");
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FNUMBER, FCOST, FINCOME, FMONEY FROM INFO "
            "WHERE FFINISH <> 0 AND FDATE > ? AND FDATE < ? ORDER BY rowid",
            db::RecordsetType::Snapshot,
            {db::Value::fromDate(db::Date::fromDate(start)),
             db::Value::fromDate(db::Date::fromDate(end))});
        if (rows.eof()) pass.nothingToPrint(kNoClosedSplits);
        pass.progressSet(0, rows.recordCount());

        const auto capacity = static_cast<std::size_t>(std::max(num, 1));
        Ranking ranking;
        std::map<QString, JobComputed> known;
        // Jobs with a split that lacks its totals: stored into their first rows.
        std::set<QString> lacking;
        for (; !rows.eof(); rows.moveNext()) {
            const db::Value number = rows["FNUMBER"];
            RankedSplit entry;
            entry.job = number.isNull() ? QString() : number.toString();
            const db::Value cost = rows["FCOST"];
            const db::Value income = rows["FINCOME"];
            if (cost.isNull() || income.isNull()) {
                const JobComputed& f = figuresOf(entry.job, known);
                const JobTotals totals = jobTotals(f.items, f.minutes, f.material, rows["FMONEY"]);
                entry.income = totals.income;
                entry.cost = totals.cost;
                // A Null job has no row to store them into.
                if (!number.isNull()) lacking.insert(entry.job);
            } else {
                entry.income = income.toCurrency();
                entry.cost = cost.toCurrency();
            }
            entry.profit = minus(entry.income, entry.cost);
            place(ranking, entry, top, capacity);
            pass.progressUpdate();
        }
        rows.close();

        std::vector<TotalsToStore> stores;
        for (const QString& job : lacking) {
            const JobComputed& f = known.at(job);
            stores.push_back({job, f.items, f.minutes, f.material});
        }
        storeJobTotals(stores);

        recordBreakerRepHeader(s, num, top, start, end);
        for (std::size_t i = 0; i < ranking.size(); ++i) {
            if (pass.pageFull(0.9, 0.8)) {
                pass.pageBreak(pageEndsBefore(i));
                recordBreakerRepHeader(s, num, top, start, end);
            }
            entryLine(s, i, ranking[i]);
        }
        const RecordBreakerInputs kept{top, start, end, num, ranking};
        pass.finish(pageEndsBefore(ranking.size()),
                    [kept](FrmReport& window) { window.load(kRecordBreakerRep, kept.toInputs()); });
    });
}

void recordBreakerRepPart(ReportSurface& report, bool top, QDate start, QDate end, int num,
                          const Ranking& ranking) {
    print::PageSurface& s = report;
    // In the scale the pass left on the window.
    setUpSurface(s, 12);
    recordBreakerRepHeader(s, num, top, start, end);
    const ReportSurface::Rows rows = report.pageRows(static_cast<qsizetype>(ranking.size()));
    for (auto i = static_cast<std::size_t>(rows.from); i < static_cast<std::size_t>(rows.to); ++i)
        entryLine(s, i, ranking[i]);
    printFooter(report, report.currentPage());
}

QVariantList RecordBreakerInputs::toInputs() const {
    return {top, start, end, num, QVariant::fromValue(ranking)};
}

RecordBreakerInputs RecordBreakerInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toBool(), in[2].toDate(), in[3].toDate(), in[4].toInt(), in[5].value<Ranking>()};
}

}  // namespace supervisor
