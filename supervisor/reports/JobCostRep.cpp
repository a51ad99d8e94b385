#include "supervisor/reports/JobCostRep.h"

#include <optional>
#include <vector>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageSurface.h"
#include "supervisor/jobs/JobComputations.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/jobs/JobTotalsStore.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// The share of the page height a rule under a head or a section leaves.
constexpr double kRuleGap = 0.0014;

// A row of a section: its label, its total and its value per item (none
// where the row has none).
struct CostRow {
    QString label;
    QString total;
    std::optional<QString> perItem;
};

struct CostSection {
    QString heading;
    std::vector<CostRow> rows;
};

// The page as the pass worked it out: what the drawer draws, and all it
// draws from.
struct JobCostPage {
    QString job;
    QString inventoryId;
    QString description;
    std::vector<CostRow> items;         // the value of each at 0.3 of the page
    std::vector<CostSection> sections;  // Labor, Material, Income / Outcome
};

// An amount as the currency shows it, read back: what "currency-rounded" keeps.
double currencyRounded(double value) {
    return regional::toCurrency(regional::formatNumber(value, regional::NumberFormat::Currency))
        .toDouble();
}

// A whole number the way the format "#0" rounds it: a half away from zero.
double wholeRounded(double value) {
    return regional::toDouble(regional::formatNumber(value, "#0"));
}

QString money(double value) {
    return regional::formatNumber(value, regional::NumberFormat::Currency);
}

QString minutesText(double value) { return regional::formatNumber(value, "#,##0"); }

QString textOf(const db::Value& value) { return value.isNull() ? QString() : value.toString(); }

void ruleAndGap(print::PageSurface& s) {
    rule(s);
    s.setCurrentY(s.currentY() + kRuleGap * s.scaleHeight());
    s.setCurrentX(0);
}

// A section's heading at 14 points, bold, after its blank lines: more on
// paper than on the preview, whose page is shorter.
void heading(print::PageSurface& s, const QString& text, int printerBlanks) {
    s.setFontSize(14);
    s.setFontBold(true);
    const int blanks = s.isPrinter() ? printerBlanks : printerBlanks - 1;
    for (int i = 0; i < blanks; ++i) s.print({QString()});
    s.print({text});
    s.setFontBold(false);
}

void drawPage(print::PageSurface& s, const JobCostPage& page) {
    setUpSurface(s, 10);
    s.setFontSize(24);
    printCentered(s, companyName);
    s.setFontSize(18);
    doubleRule(s);
    s.setTitle(jobCostTitle(page.job));
    printCentered(s, s.title());
    s.setFontSize(16);
    printCentered(s, "Inventory ID: " + page.inventoryId);
    printCentered(s, page.description);
    doubleRule(s);
    s.setCurrentX(0);

    heading(s, "Items", 1);
    ruleAndGap(s);
    s.setFontSize(12);
    for (const CostRow& row : page.items) {
        s.setCurrentX(0);
        s.print({row.label});
        lineBack(s);
        s.setCurrentX(0.3 * s.scaleWidth());
        s.print({row.total});
    }
    ruleAndGap(s);

    for (const CostSection& section : page.sections) {
        heading(s, section.heading, 2);
        lineBack(s);
        s.setFontSize(12);
        printRightAt(s, 0.6, "Total");
        lineBack(s);
        printRightAt(s, 0.9, "Per Item");
        ruleAndGap(s);
        for (const CostRow& row : section.rows) {
            s.setCurrentX(0);
            s.print({row.label});
            lineBack(s);
            printRightAt(s, 0.6, row.total);
            if (row.perItem) {
                lineBack(s);
                printRightAt(s, 0.9, *row.perItem);
            }
        }
        ruleAndGap(s);
    }
}

// The figures of the job that the sections print.
struct CostFigures {
    double items = 0;
    double minutes = 0;                    // actual, "#0"
    std::optional<double> minutesPerItem;  // FMINPER, "#0"
    double perMinute = 0;                  // laborPerMinute
    double materialPerItem = 0;            // currency-rounded
    double actualMaterial = 0;
    double price = 0;  // FMONEY, 0 for Null
};

// The value per item of a total, where there are items to share it.
std::optional<QString> perItem(const CostFigures& f, double total) {
    if (f.items == 0) return std::nullopt;
    return money(total / f.items);
}

CostSection laborSection(const CostFigures& f) {
    CostSection labor{"Labor", {}};
    if (f.minutesPerItem) {
        const double perItemCost = f.perMinute * *f.minutesPerItem;
        labor.rows.push_back({"Expected Minutes:", minutesText(f.items * *f.minutesPerItem),
                              minutesText(*f.minutesPerItem)});
        labor.rows.push_back(
            {"Expected Cost:", money(f.items * currencyRounded(perItemCost)), money(perItemCost)});
    }
    const double actualCost = currencyRounded(f.perMinute * f.minutes);
    labor.rows.push_back(
        {"Actual Minutes:", minutesText(f.minutes),
         f.items == 0 ? std::nullopt : std::optional<QString>(minutesText(f.minutes / f.items))});
    labor.rows.push_back({"Actual Cost:", money(actualCost), perItem(f, actualCost)});
    return labor;
}

CostSection materialSection(const CostFigures& f) {
    const db::Currency expected = currencyFigure(f.items * f.materialPerItem);
    return {"Material",
            {{"Expected Cost:", money(expected.toDouble()), money(f.materialPerItem)},
             {"Actual Cost:", money(f.actualMaterial), std::nullopt}}};
}

CostSection incomeSection(const CostFigures& f) {
    const double costs = f.actualMaterial + currencyRounded(f.perMinute * f.minutes);
    const double profit = currencyRounded(f.price * f.items) - costs;
    return {"Income / Outcome",
            {{"Expected Income:", money(f.price * f.items), money(f.price)},
             {"Total Costs:", money(costs), perItem(f, costs)},
             {"Expected Profit:", money(profit), perItem(f, profit)}}};
}

}  // namespace

QString jobCostTitle(const QString& job) { return "Job Cost Report for Job: " + job; }

bool JobCostRep(const ReportOutput& output, const QString& job) {
    return ReportPass::run(output, [job](ReportPass& pass) {
        const auto step = [&pass] { pass.progressUpdate(); };
        pass.progressShow("Generating Job Cost Report");
        pass.progressSet(0, 7);
        db::Recordset rows = mainDb.openRecordset(
            "SELECT FNUMBER, FINVNO, FDESCRIPT, FMONEY, FMINPER, FINCOME, FCOST FROM INFO "
            "WHERE FNUMBER = ? ORDER BY rowid",
            db::RecordsetType::Snapshot, {db::Value(job)});
        if (rows.eof()) pass.nothingToPrint(kNoSuchJob);

        CostFigures f;
        f.items = sumPackagedItems(job);
        step();
        const double minutes = jobLaborTotals(job, LaborFigure::Minutes);
        f.minutes = wholeRounded(minutes);
        step();

        const db::Value price = rows["FMONEY"];
        const db::Value minutesPerItem = rows["FMINPER"];
        if (!minutesPerItem.isNull()) f.minutesPerItem = wholeRounded(minutesPerItem.toDouble());
        f.perMinute = laborPerMinute.toDouble();
        f.price = price.isNull() ? 0 : price.toDouble();
        const db::Currency material = jobMaterialCost(job);
        f.actualMaterial = material.toDouble();
        f.materialPerItem = currencyRounded(inventoryMaterialCost(textOf(rows["FINVNO"])));
        const double firsts = sumPackagedFirsts(job);
        const double seconds = sumPackagedSeconds(job);
        JobCostPage page{job, textOf(rows["FINVNO"]), textOf(rows["FDESCRIPT"]), {}, {}};

        const bool lacksTotals = rows["FINCOME"].isNull() || rows["FCOST"].isNull();
        const QString number = rows["FNUMBER"].toString();
        rows.close();
        step();

        // A step a section: Items, Labor, Material; the page is drawn from them.
        page.items = {{"Firsts:", regional::numberText(firsts), std::nullopt},
                      {"Seconds:", regional::numberText(seconds), std::nullopt},
                      {"Total Number Completed:", regional::numberText(f.items), std::nullopt}};
        step();
        page.sections.push_back(laborSection(f));
        step();
        page.sections.push_back(materialSection(f));
        step();
        page.sections.push_back(incomeSection(f));
        // The first row lacks a total: the job's are stored into it, once
        // every figure of the page has been read and fits.
        if (lacksTotals) storeJobTotals({{number, f.items, minutes, material}});
        pass.finishOnePage([page](ReportSurface& report) { drawPage(report, page); },
                           [job](const ReportOutput& again) { return JobCostRep(again, job); });
        step();
    });
}

}  // namespace supervisor
