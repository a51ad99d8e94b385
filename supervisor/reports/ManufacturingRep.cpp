/*
 * Builds the one-page manufacturing report of a period. The pass collects the jobs with punches
 * from midnight of `start` up to, but not including, midnight of the day after `end`. It adds up
 * each job's worth, material and worked minutes, then gives a copy of the finished PeriodFigures
 * to drawPage, which only prints. The sums stay doubles while the jobs are walked and become
 * Currency amounts once, after the loop, each cut to two decimals first. Costs and profit are
 * worked out from those cut amounts, so the printed Profit / Loss is exactly the printed worth
 * less the printed costs.
 */
#include "supervisor/reports/ManufacturingRep.h"

#include <optional>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// A period longer than this many days is a month.
constexpr qint64 kWeekDays = 10;

// The sums of a period, as the page prints them: amounts, so that one
// too large for Currency stops the pass before anything is printed.
struct PeriodFigures {
    QDate start;
    QDate end;
    db::Currency worth{};
    db::Currency labour{};
    db::Currency material{};
    db::Currency costs{};
    db::Currency profit{};
    // Counts every job with punches in the period, including one with no INFO row left.
    int projects = 0;
    // The raw sum of every job's minutes in the period; the hours line divides it by 60.
    double minutes = 0;
};

// Two decimals, as the format "Fixed" shows them, read back.
double fixedRounded(double value) {
    // For example, 1234.5678 comes back as 1234.57; the amounts are cut this way before they
    // become Currency.
    return regional::toDouble(regional::formatNumber(value, regional::NumberFormat::Fixed));
}

// "$" and the number in its general form: a minus stays after the "$".
QString amount(db::Currency value) { return "$" + regional::numberText(value); }

// Whole percent, a half going to the even neighbour: 12.5 shows as "12%" and 13.5 as "14%".
QString percent(double value) {
    return regional::formatNumber(value, "0", regional::Rounding::HalfToEven) + "%";
}

// A line of the first table: the label from 0.1 of the page, the amount
// right-aligned at 0.73 and its percent, where there is one, at 0.9.
void amountLine(print::PageSurface& s, const QString& label, db::Currency value,
                std::optional<double> share) {
    // lineBack after the label brings the amount, and then the percent, back onto the label's
    // line.
    s.setCurrentX(0.1 * s.scaleWidth());
    s.print({label});
    lineBack(s);
    printRightAt(s, 0.73, amount(value));
    if (share) {
        lineBack(s);
        printRightAt(s, 0.9, percent(*share));
    }
}

// The label starts at 0.2 of the width and the value is right-aligned at 0.8, on the same line.
void countLine(print::PageSurface& s, const QString& label, const QString& value) {
    s.setCurrentX(0.2 * s.scaleWidth());
    s.print({label});
    lineBack(s);
    printRightAt(s, 0.8, value);
}

void drawPage(print::PageSurface& s, const PeriodFigures& f) {
    setUpSurface(s, 10);
    s.setFontSize(24);
    printCentered(s, companyName);
    s.setFontSize(18);
    doubleRule(s);
    s.setTitle(manufacturingTitle(f.start, f.end));
    printCentered(s, s.title());
    doubleRule(s);

    s.setFontSize(12);
    s.print({QString()});
    s.print({QString()});
    const double worth = f.worth.toDouble();
    // No share of a worth of 0.
    const bool shares = worth != 0;
    // The share of the worth in percent, e.g. labour 250 of a worth of 1000 gives 25.
    const auto share = [&](db::Currency part) {
        return shares ? std::optional<double>(part.toDouble() / worth * 100) : std::nullopt;
    };
    // The worth line shows 100 whenever the worth is not 0, and no percent otherwise.
    amountLine(s, "Estimated Worth of Completed Items:", f.worth,
               shares ? std::optional<double>(100) : std::nullopt);
    amountLine(s, "Total Costs:", f.costs,
               shares ? std::optional<double>(f.costs.toDouble() * 100 / worth) : std::nullopt);
    // Labor and material are printed smaller, in the printer font, indented by the spaces in their
    // labels under Total Costs.
    s.setFontBold(false);
    s.setFontName(kPrinterFont);
    s.setFontSize(10);
    amountLine(s, "     Labor Costs:", f.labour, share(f.labour));
    amountLine(s, "     Material Costs:", f.material, share(f.material));
    rule(s);
    s.setFontSize(12);
    // Back at 12 points, 10 units below the rule, before Profit / Loss.
    s.setCurrentY(s.currentY() + 10);
    // The share can be negative: a loss of 200 on a worth of 1000 shows "-20%".
    amountLine(s, "Profit / Loss:", f.profit, share(f.profit));

    s.print({QString()});
    s.print({QString()});
    // A thin box across the page width, drawn from the current position, sets the counts apart
    // from the amounts.
    s.lineRelative({0, 0}, {s.scaleWidth(), 10}, print::Shape::Box);
    s.print({QString()});
    countLine(s, "Number of Projects:", regional::numberText(std::int64_t{f.projects}));
    // Minutes become hours with two decimals: 150 minutes gives "2.50".
    countLine(s, "Number of Hours:",
              regional::formatNumber(f.minutes / 60, regional::NumberFormat::Fixed));
}

}  // namespace

QString manufacturingTitle(QDate start, QDate end) {
    const db::Date first = db::Date::fromDate(start);
    // More than 10 days apart is a month: the 1st to the 31st is 30 days, while a seven-day week
    // is 6. Either title is dated by `start` alone.
    if (start.daysTo(end) > kWeekDays)
        return "Manufacturing Report for the Month of " + regional::formatDate(first, "mmmm yyyy");
    return "Manufacturing Report for the Week of " + regional::formatDate(first, "mmmm dd, yyyy");
}

bool ManufacturingRep(const ReportOutput& output, QDate start, QDate end) {
    return ReportPass::run(output, [start, end](ReportPass& pass) {
        // GROUP BY gives one row per job; the upper bound is the start of the day after `end`, so
        // the whole of `end` is included.
        db::Recordset projects = mainDb.openRecordset(
            "SELECT FJOB FROM PUNCHES WHERE FTIME >= ? AND FTIME < ? GROUP BY FJOB ORDER BY FJOB",
            db::RecordsetType::Snapshot,
            {db::Value::fromDate(db::Date::fromDate(start)),
             db::Value::fromDate(db::Date::fromDate(end.addDays(1)))});
        if (projects.eof()) pass.nothingToPrint(kNoPeriodPunches);
        const int count = projects.recordCount();
        pass.progressShow("Generating Manufacturing Report:");
        // One step per job, plus the final step taken after the page is finished.
        pass.progressSet(0, count + 1);

        const Period period{QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(0, 0))};
        PeriodFigures f{start, end};
        double worth = 0;
        double material = 0;
        for (; !projects.eof(); projects.moveNext()) {
            const db::Value number = projects.field(0);
            // A Null job number is read as empty text, so the INFO lookup still runs.
            const QString job = number.isNull() ? QString("") : number.toString();
            // The job's first row, letter case ignored; none for a job
            // deleted or archived since.
            db::Recordset info = mainDb.openRecordset(
                "SELECT FMONEY, FINVNO FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
                db::RecordsetType::Snapshot, {db::Value(job)});
            // A job with no INFO row adds no worth or material, but its minutes and its project
            // count are still taken below.
            if (!info.eof()) {
                const db::Value price = info.field(0);
                const db::Value item = info.field(1);
                const double items = sumPackagedItems(job, period);
                // Worth is the price times the units packaged in the period, with a Null price
                // counted as 0: 12.50 times 40 units adds 500.
                worth += (price.isNull() ? 0 : price.toDouble()) * items;
                material +=
                    inventoryMaterialCost(item.isNull() ? QString("") : item.toString()) * items;
            }
            f.minutes += jobLaborTotals(job, LaborFigure::Minutes, period);
            ++f.projects;
            pass.progressUpdate();
        }
        projects.close();
        f.worth = currencyFigure(fixedRounded(worth));
        // Labour is the rate per minute times all minutes: 0.5 times 1200 minutes gives 600.00.
        f.labour = currencyFigure(fixedRounded(laborPerMinute.toDouble() * f.minutes));
        f.material = currencyFigure(fixedRounded(material));
        f.costs = currencySum(f.material, f.labour);
        // Profit is the Currency worth less the Currency costs, e.g. 1000 less 600 gives 400.
        f.profit = currencyFigure(f.worth.toDouble() - f.costs.toDouble());

        // The page drawer gets its own copy of the figures; the second callback runs the whole
        // report again with the same period for another output.
        pass.finishOnePage([f](ReportSurface& report) { drawPage(report, f); },
                           [start, end](const ReportOutput& again) {
                               return ManufacturingRep(again, start, end);
                           });
        pass.progressUpdate();
    });
}

}  // namespace supervisor
