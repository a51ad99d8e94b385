#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The cut sheet: the project header under the title "Cut Sheet", the item's
// materials marked for the cut sheet with their quantities for the order, a
// write-in block for each under the work form heads, and the sign-off block
// with the colour list (colorUnits). Preview pages: 1 the header, 2 the
// materials, 3 and up the write-in blocks, each page closing with the
// sign-off block; the entry at a break is the position of the material that
// did not fit plus 2, so that material and the next stand on the page. Kind
// 10, cut_load.
bool CutSheetRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob);
void cutSheetRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob);

inline constexpr const char* kNoCutSheetMaterials =
    "There are no Cut Sheet materials for this Job/ID.";

}  // namespace supervisor
