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
// with the colour list (colorUnits). Preview pages (PreviewPager): the
// header, the materials table, then the write-in blocks, each part on pages
// of its own; every page of blocks closes with the sign-off block above its
// footer, a page ending before the block that would pass it (its entry the
// block's position), so every block stands whole on one page. A sign-off
// block too tall to share a page with a block runs on over pages of its own
// after the blocks that fill the page. Every line keeps within the page's
// width (its columns drawn closer where it would not). Kind 10, cut_load.
bool CutSheetRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob);
void cutSheetRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob);

inline constexpr const char* kNoCutSheetMaterials =
    "There are no Cut Sheet materials for this Job/ID.";

}  // namespace supervisor
