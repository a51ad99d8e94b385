#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The title the document prints.
inline constexpr const char* kCutSheetTitle = "Cut Sheet";
// The cut sheet: the project header under the title "Cut Sheet", the item's
// materials marked for the cut sheet with their quantities for the order, a
// write-in block for each under the work form heads, and the sign-off block
// with the colour list (colorUnits). Preview pages: 1 the header, 2 the
// materials, 3 and up the write-in blocks, each page closing with the
// sign-off block above its footer; a page of blocks ends before the block
// that would pass it, whose position is the page's entry, so every block
// stands whole on one page. Every line keeps within the page's width (its
// columns drawn closer where it would not). Kind 10, cut_load.
bool CutSheetRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob);
void cutSheetRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob);

inline constexpr const char* kNoCutSheetMaterials =
    "There are no Cut Sheet materials for this Job/ID.";

}  // namespace supervisor
