/*
 * Produces the bill of materials for an inventory item, named directly or found through a job's
 * first INFO row. billRows reads the item's INVID rows in material order. Each row is priced from
 * MATIND, given its breakdown lines, and printed with its cost for the total order. On a printer
 * all rows are drawn in one run, and a single closing block carries the whole cost. For the
 * preview, BillPages feeds a PreviewPager that prices each row once on demand and gives each
 * page's closing block the cost of the rows starting on it. billOfMaterialsRepPart draws one page
 * of that same layout.
 */
#include "supervisor/documents/BillOfMaterialsRep.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/FigureOverflow.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/PreviewPager.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// The rule under the heads and above the closing block: 69 underscores.
const QString kRule = QString(69, QLatin1Char('_'));

// One bill-of-materials row; Null quantities count as 0.
struct BillRow {
    std::optional<QString> material;  // none on a step's placeholder row
    double quantity = 0;
    double inches = 0;
};

// The item of the report: a job's first split's item, or the id itself.
std::optional<QString> inventoryIdOf(const QString& job, bool byjob) {
    // When not searching by job, the text is used as the inventory id just as given.
    if (!byjob) return job;
    db::Recordset row =
        mainDb.openRecordset("SELECT FINVNO FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
                             db::RecordsetType::Snapshot, {db::Value(job)});
    if (row.eof()) return std::nullopt;
    const QString id = regional::plainText(row.field(0));
    // An item text that reads as empty counts as no item, the same as a missing job row.
    if (id.isEmpty()) return std::nullopt;
    return id;
}

std::vector<BillRow> billRows(const QString& inventoryId) {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FINCHES, FMATERIAL, FQTY FROM INVID WHERE FINVID = ? ORDER BY FMATERIAL, rowid",
        db::RecordsetType::Snapshot, {db::Value(inventoryId)});
    std::vector<BillRow> bill;
    // Null inches or quantities become 0, so such a row still prints and its cost is 0.
    for (; !rows.eof(); rows.moveNext()) {
        BillRow row;
        const db::Value material = rows.field(1);
        // A null material stays none; that row prints a blank material and gets no price and no
        // breakdown.
        if (!material.isNull()) row.material = material.toString();
        row.inches = rows.field(0).isNull() ? 0 : rows.field(0).toDouble();
        row.quantity = rows.field(2).isNull() ? 0 : rows.field(2).toDouble();
        bill.push_back(row);
    }
    return bill;
}

// The catalogue price of the material, taken as its price per inch; none
// for a row without a material, a material not in the catalogue, or an
// empty price.
std::optional<db::Currency> priceOf(const BillRow& row) {
    if (!row.material) return std::nullopt;
    db::Recordset price = mainDb.openRecordset(
        "SELECT FPRICE, FINCHES FROM MATIND WHERE FMATERIAL = ? ORDER BY rowid LIMIT 1",
        db::RecordsetType::Snapshot, {db::Value(*row.material)});
    // No catalogue row, or a null price, gives no price: the row's price columns print blank.
    if (price.eof() || price.field(0).isNull()) return std::nullopt;
    return price.field(0).toCurrency();
}

void titleBlock(print::PageSurface& s, const QString& inventoryId) {
    s.setFontSize(18);
    s.setTitle(QString::fromLatin1(kBillOfMaterialsTitle));
    // Only the title is set at tab 35 in size 18; everything after it uses size 13.
    s.print({print::Tab{35}, s.title()});
    s.print();
    s.setFontSize(13);
    s.print({"Inventory ID:" + inventoryId});
    s.print();
}

void heads(print::PageSurface& s) {
    using print::Tab;
    // Two head lines: the first for bill rows, the second, indented, for the breakdown lines
    // printed under each row.
    s.print({"Material", Tab{18}, "Quantity", Tab{28}, "Inches/Unit", Tab{40}, "Total Inches",
             Tab{55}, "Yards", Tab{65}, "Price/Inch", Tab{79}, "Total Price"});
    s.print({Tab{5}, "Color", Tab{15}, "Quantity", Tab{30}, "Inches"});
    s.print({kRule});
}

// A bill row with what it prints: its price and its material-instance
// lines, each read once.
struct PricedRow {
    const BillRow* row;
    std::optional<db::Currency> price;
    std::vector<BreakdownLine> lines;
};

PricedRow pricedRow(const BillRow& row, const QString& inventoryId) {
    // Price and breakdown are read once here, so drawing the row and costing it share them.
    PricedRow priced{&row, priceOf(row), {}};
    if (row.material) priced.lines = breakdownLines(inventoryId, *row.material);
    return priced;
}

// What a row costs for the total order: its total price (0 without one),
// an amount: FigureOverflow beyond Currency's range.
db::Currency rowCost(const PricedRow& priced, double total) {
    const BillRow& row = *priced.row;
    // Cost is total order times quantity times inches per unit times price per inch. For example,
    // total 10, quantity 2, 12 inches and price 0.05 give 12.00.
    return priced.price
               ? currencyFigure(total * row.quantity * row.inches * priced.price->toDouble())
               : db::Currency{};
}

// The row's line, under an empty line.
void rowLine(print::PageSurface& s, const PricedRow& priced, double total) {
    using print::Tab;
    const BillRow& row = *priced.row;
    const std::optional<db::Currency>& price = priced.price;
    // Total inches for the whole order; yards divide it by 36, so 240 inches prints 6.67.
    const double totalInches = total * row.quantity * row.inches;
    s.print();
    s.print({row.material.value_or(QString()), Tab{20}, numberItem(row.quantity), Tab{28},
             numberItem(row.inches), Tab{40}, numberItem(totalInches), Tab{55},
             regional::formatNumber(totalInches / 36, "###,##0.00"), Tab{65},
             price ? numberItem(*price) : QString(), Tab{75},
             price ? numberItem(rowCost(priced, total)) : QString()});
}

void instanceLine(print::PageSurface& s, const BreakdownLine& line) {
    using print::Tab;
    s.print({Tab{5}, line.color, Tab{15}, line.quantity, Tab{30}, line.length});
}

// Draws the row with its breakdown lines; its total price (0 without one).
db::Currency billRow(print::PageSurface& s, const PricedRow& priced, double total) {
    rowLine(s, priced, total);
    for (const BreakdownLine& line : priced.lines) instanceLine(s, line);
    // This returned cost is what the printer path sums into Total Cost.
    return rowCost(priced, total);
}

// The description of a job that makes the item; none when no job does.
std::optional<QString> itemDescription(const QString& inventoryId) {
    db::Recordset job =
        mainDb.openRecordset("SELECT FDESCRIPT FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
                             db::RecordsetType::Snapshot, {db::Value(inventoryId)});
    // When no job makes the item, the closing block has no description line.
    if (job.eof()) return std::nullopt;
    return regional::plainText(job.field(0));
}

// The closing block, a line each: the rule, the cost and the description.
PagerLines closingBlock(const std::optional<QString>& description, db::Currency cost) {
    std::vector<std::function<void(print::PageSurface&)>> lines = {
        [](print::PageSurface& s) { s.print({kRule}); },
        [cost](print::PageSurface& s) {
            s.print();
            s.print({"Total Cost:" + numberItem(cost)});
        },
    };
    // The rule and cost lines are always present; the description follows only when a job was
    // found.
    if (description)
        lines.push_back([text = *description](print::PageSurface& s) {
            s.print();
            s.print({text});
        });
    return pagerLines(std::move(lines));
}

// The preview's pages: each the title and heads, its rows with their
// breakdown lines, and the closing block with the cost of the rows whose
// line starts on it. The rows are priced once, as a page asks for them.
class BillPages {
public:
    // m_bill is held by reference, so the bill vector must outlive this object and its pager.
    // m_priced starts with one empty slot per row.
    BillPages(const std::vector<BillRow>& bill, const QString& inventoryId, double total)
        : m_bill(bill),
          m_inventoryId(inventoryId),
          m_total(total),
          m_description(itemDescription(inventoryId)),
          m_priced(bill.size()) {}

    PreviewPager pager() {
        PagerPart rows;
        rows.items = static_cast<qsizetype>(m_bill.size());
        rows.item = [this](const PagePlace&, qsizetype item) {
            const PricedRow& row = priced(item);
            return PagerLines{1 + static_cast<qsizetype>(row.lines.size()),
                              [this, &row](print::PageSurface& s, qsizetype line) {
                                  if (line == 0)
                                      rowLine(s, row, m_total);
                                  else
                                      instanceLine(s,
                                                   row.lines[static_cast<std::size_t>(line - 1)]);
                              }};
        };
        rows.closing = [this](const PagePlace& first, const PagePlace& end) {
            // The rows whose own line stands on the page.
            db::Currency cost;
            for (qsizetype item = first.item + (first.line > 0 ? 1 : 0);
                 item < end.item + (end.line > 0 ? 1 : 0); ++item)
                cost = currencySum(cost, rowCost(priced(item), m_total));
            return closingBlock(m_description, cost);
        };
        rows.rowPositions = true;
        rows.endEntry = pageEndsBefore(rows.items);
        return PreviewPager(
            [this](print::PageSurface& s, const PagePlace&) {
                titleBlock(s, m_inventoryId);
                heads(s);
            },
            {std::move(rows)});
    }

private:
    const PricedRow& priced(qsizetype item) {
        std::optional<PricedRow>& row = m_priced[static_cast<std::size_t>(item)];
        // A row is priced on first request and then kept, so the page cost and the drawing share
        // one result per row.
        if (!row) row = pricedRow(m_bill[static_cast<std::size_t>(item)], m_inventoryId);
        return *row;
    }

    const std::vector<BillRow>& m_bill;
    QString m_inventoryId;
    double m_total;
    std::optional<QString> m_description;
    std::vector<std::optional<PricedRow>> m_priced;
};

}  // namespace

QVariantList BillOfMaterialsInputs::toInputs() const { return {job, total, byjob}; }

BillOfMaterialsInputs BillOfMaterialsInputs::fromInputs(const ReportInputs& in) {
    // Reads inputs 1 to 3, as the header numbers them.
    return {in[1].toString(), in[2].toDouble(), in[3].toBool()};
}

bool BillOfMaterialsRep(const ReportOutput& output, QString job, double total, bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
        // The lines below dereference inventoryId, so they rely on nothingToPrint leaving the pass
        // when there is no item.
        const std::optional<QString> inventoryId = inventoryIdOf(job, byjob);
        if (!inventoryId) pass.nothingToPrint(kNoItemForJob);
        pass.progressShow("Creating Bill of Materials Report.");
        pass.progressSet(1, 3);
        const std::vector<BillRow> bill = billRows(*inventoryId);
        ReportSurface& s = pass.surface();
        if (pass.isPrinter()) s->setFontName(kPrinterFont);
        s->reduceScaleHeight(50);
        s->setCurrentX(0);
        s->setCurrentY(0);
        // An item with no bill rows ends with kNoSelectedJobs.
        if (bill.empty()) pass.nothingToPrint(kNoSelectedJobs);
        pass.progressUpdate();
        // The printer path keeps this value, while the preview path replaces it with what layOut
        // returns.
        qint32 last = pageEndsBefore(static_cast<qsizetype>(bill.size()));
        if (pass.isPrinter()) {
            // On paper no page layout is done: the rows are drawn in one continuous run and the
            // whole cost goes into a single closing block.
            const std::optional<QString> description = itemDescription(*inventoryId);
            titleBlock(s, *inventoryId);
            heads(s);
            db::Currency cost;
            for (const BillRow& row : bill)
                cost = currencySum(cost, billRow(s, pricedRow(row, *inventoryId), total));
            pass.progressUpdate();
            closingBlock(description, cost).drawAll(s);
        } else {
            last = BillPages(bill, *inventoryId, total).pager().layOut(pass);
            pass.progressUpdate();
        }
        // The window gets the inputs as received, including the job text and byjob, so printing
        // from it repeats the same lookup.
        pass.finish(last, [=](FrmReport& window) { window.instant_load(job, total, byjob); });
    });
}

void billOfMaterialsRepPart(ReportSurface& s, const QString& job, double total, bool byjob) {
    const std::optional<QString> inventoryId = inventoryIdOf(job, byjob);
    // As in the full report, the lines below rely on nothingToDraw leaving when there is no item
    // or there are no rows.
    if (!inventoryId) s.nothingToDraw(kNoItemForJob);
    const std::vector<BillRow> bill = billRows(*inventoryId);
    if (bill.empty()) s.nothingToDraw(kNoSelectedJobs);
    s->reduceScaleHeight(50);
    s->setCurrentX(0);
    s->setCurrentY(0);
    // A fresh BillPages lays the pages out again and draws the surface's current page of that
    // layout.
    BillPages(bill, *inventoryId, total).pager().drawPage(s);
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
