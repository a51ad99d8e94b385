#pragma once

#include <QString>
#include <QVariantList>

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// What the preview keeps of the bill of materials (instant_load): inputs 1
// the job number or inventory id as received, 2 the total, 3 byjob.
struct BillOfMaterialsInputs {
    QString job;
    double total = 0;
    bool byjob = false;

    QVariantList toInputs() const;
    static BillOfMaterialsInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const BillOfMaterialsInputs&) const = default;
};

// The title the document prints.
inline constexpr const char* kBillOfMaterialsTitle = "Bill of Materials";
// The bill of materials of an inventory item (or of a job's item, byjob) for
// a total order: a line per bill-of-materials row in material order with its
// quantity, inches per unit, total inches, yards, price per inch (the
// catalogue price) and total price, the row's material-instance lines under
// it, then the total cost and the description of a job that makes the item.
// Each preview page (PreviewPager) shows the title and heads, its rows and
// the closing block with the cost of the rows that start on it, all above its
// footer: a page ends before the row that, with the closing block, would pass
// it, and its entry is the position of that row; a row taller than a page
// runs on from its instance line that does not fit. The inputs are stored as received
// (instant_load), so "Print Report" prints by job again. Kind 12.
bool BillOfMaterialsRep(const ReportOutput& output, QString job, double total, bool byjob);
void billOfMaterialsRepPart(ReportSurface& surface, const QString& job, double total, bool byjob);

}  // namespace supervisor
