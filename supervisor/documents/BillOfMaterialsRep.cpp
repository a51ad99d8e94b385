#include "supervisor/documents/BillOfMaterialsRep.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/documents/PreviewRoom.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

const QString kRule = QString(69, QLatin1Char('_'));

// One bill-of-materials row; Null quantities count as 0.
struct BillRow {
    std::optional<QString> material;  // none on a step's placeholder row
    double quantity = 0;
    double inches = 0;
};

// The item of the report: a job's first split's item, or the id itself.
std::optional<QString> inventoryIdOf(const QString& job, bool byjob) {
    if (!byjob) return job;
    db::Recordset row =
        mainDb.openRecordset("SELECT FINVNO FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
                             db::RecordsetType::Snapshot, {db::Value(job)});
    if (row.eof()) return std::nullopt;
    const QString id = regional::plainText(row.field(0));
    if (id.isEmpty()) return std::nullopt;
    return id;
}

std::vector<BillRow> billRows(const QString& inventoryId) {
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FINCHES, FMATERIAL, FQTY FROM INVID WHERE FINVID = ? ORDER BY FMATERIAL, rowid",
        db::RecordsetType::Snapshot, {db::Value(inventoryId)});
    std::vector<BillRow> bill;
    for (; !rows.eof(); rows.moveNext()) {
        BillRow row;
        const db::Value material = rows.field(1);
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
    if (price.eof() || price.field(0).isNull()) return std::nullopt;
    return price.field(0).toCurrency();
}

void titleBlock(print::PageSurface& s, const QString& inventoryId) {
    s.setFontSize(18);
    s.setTitle(QString::fromLatin1(kBillOfMaterialsTitle));
    s.print({print::Tab{35}, s.title()});
    s.print();
    s.setFontSize(13);
    s.print({"Inventory ID:" + inventoryId});
    s.print();
}

void heads(print::PageSurface& s) {
    using print::Tab;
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
    PricedRow priced{&row, priceOf(row), {}};
    if (row.material) priced.lines = breakdownLines(inventoryId, *row.material);
    return priced;
}

// Draws the row with its breakdown lines; its total price (0 without one).
double billRow(print::PageSurface& s, const PricedRow& priced, double total) {
    using print::Tab;
    const BillRow& row = *priced.row;
    const std::optional<db::Currency>& price = priced.price;
    const double totalInches = total * row.quantity * row.inches;
    const double totalPrice = price ? totalInches * price->toDouble() : 0;
    s.print();
    s.print({row.material.value_or(QString()), Tab{20}, numberItem(row.quantity), Tab{28},
             numberItem(row.inches), Tab{40}, numberItem(totalInches), Tab{55},
             regional::formatNumber(totalInches / 36, "###,##0.00"), Tab{65},
             price ? numberItem(*price) : QString(), Tab{75},
             price ? numberItem(totalPrice) : QString()});
    for (const BreakdownLine& line : priced.lines)
        s.print({Tab{5}, line.color, Tab{15}, line.quantity, Tab{30}, line.length});
    return totalPrice;
}

// The description of a job that makes the item; none when no job does.
std::optional<QString> itemDescription(const QString& inventoryId) {
    db::Recordset job =
        mainDb.openRecordset("SELECT FDESCRIPT FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
                             db::RecordsetType::Snapshot, {db::Value(inventoryId)});
    if (job.eof()) return std::nullopt;
    return regional::plainText(job.field(0));
}

void closingBlock(print::PageSurface& s, const std::optional<QString>& description, double cost) {
    s.print({kRule});
    s.print();
    s.print({"Total Cost:" + numberItem(cost)});
    if (!description) return;
    s.print();
    s.print({*description});
}

}  // namespace

QVariantList BillOfMaterialsInputs::toInputs() const { return {job, total, byjob}; }

BillOfMaterialsInputs BillOfMaterialsInputs::fromInputs(const ReportInputs& in) {
    return {in[1].toString(), in[2].toDouble(), in[3].toBool()};
}

bool BillOfMaterialsRep(const ReportOutput& output, QString job, double total, bool byjob) {
    return ReportPass::run(output, [=](ReportPass& pass) {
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
        if (bill.empty()) pass.nothingToPrint(kNoSelectedJobs);
        pass.progressUpdate();
        const std::optional<QString> description = itemDescription(*inventoryId);
        titleBlock(s, *inventoryId);
        heads(s);
        // A preview page is laid out as its drawer draws it: the title and
        // heads, its rows, and the closing block with the cost of its rows.
        // It ends before the row that, with the closing block, would pass
        // its footer.
        std::optional<PreviewRoom> room;
        if (!pass.isPrinter()) room.emplace(s);
        double cost = 0;
        qint32 pageFirst = 0;
        const auto count = static_cast<qint32>(bill.size());
        for (qint32 position = 0; position < count; ++position) {
            const PricedRow row = pricedRow(bill[static_cast<std::size_t>(position)], *inventoryId);
            const bool pageEnds =
                room && position > pageFirst && !room->fits(s, [&](print::PageSurface& m) {
                    closingBlock(m, description, cost + billRow(m, row, total));
                });
            if (pageEnds) {
                closingBlock(s, description, cost);
                pass.pageBreak(pageEndsBefore(position));
                titleBlock(s, *inventoryId);
                heads(s);
                cost = 0;
                pageFirst = position;
            }
            cost += billRow(s, row, total);
        }
        pass.progressUpdate();
        closingBlock(s, description, cost);
        pass.finish(pageEndsBefore(count),
                    [=](FrmReport& window) { window.instant_load(job, total, byjob); });
    });
}

void billOfMaterialsRepPart(ReportSurface& s, const QString& job, double total, bool byjob) {
    const std::optional<QString> inventoryId = inventoryIdOf(job, byjob);
    if (!inventoryId) s.nothingToDraw(kNoItemForJob);
    const std::vector<BillRow> bill = billRows(*inventoryId);
    if (bill.empty()) s.nothingToDraw(kNoSelectedJobs);
    s->reduceScaleHeight(50);
    s->setCurrentX(0);
    s->setCurrentY(0);
    titleBlock(s, *inventoryId);
    heads(s);
    const ReportSurface::Rows rows = s.pageRows(static_cast<qsizetype>(bill.size()));
    double cost = 0;
    for (qsizetype position = rows.from; position < rows.to; ++position)
        cost +=
            billRow(s, pricedRow(bill[static_cast<std::size_t>(position)], *inventoryId), total);
    closingBlock(s, itemDescription(*inventoryId), cost);
    printFooter(s, s.currentPage());
}

}  // namespace supervisor
