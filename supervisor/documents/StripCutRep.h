#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The strip cut sheet: a header with the job values, the order quantity and
// the colour list (colorUnits), then the item's materials marked for the
// strip cut sheet, each with its material-instance lines (BRKDWN) for the
// whole order and a write-in line. Preview pages: 1 the header, 2 and up
// the material blocks under the column heads; a page ends before the block
// that would pass its footer, whose position is the page's entry, so every
// block stands whole on one page. Every line keeps within the page's width
// (its columns drawn closer where it would not). Kind 11, strip_load.
bool StripCutRep(const ReportOutput& output, QString job, QString Customer, QString descript,
                 bool byjob);
void stripCutRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& descript, bool byjob);

inline constexpr const char* kNoStripCutMaterials =
    "There are no StripCut Sheet materials for this Job/ID.";

}  // namespace supervisor
