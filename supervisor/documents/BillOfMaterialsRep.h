#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The bill of materials of an inventory item (or of a job's item, byjob) for
// a total order: a line per bill-of-materials row in material order with its
// quantity, inches per unit, total inches, yards, price per inch (the
// catalogue price) and total price, the row's material-instance lines under
// it, then the total cost and the description of a job that makes the item.
// Each preview page shows the title and heads, its rows and the closing block
// with the cost of its own rows, all above its footer: a page ends before the
// row that, with the closing block, would pass it, and its entry is the
// position of that row. The inputs are stored as received (instant_load), so
// "Print Report" prints by job again. Kind 12.
bool BillOfMaterialsRep(const ReportOutput& output, QString job, double total, bool byjob);
void billOfMaterialsRepPart(ReportSurface& surface, const QString& job, double total, bool byjob);

}  // namespace supervisor
