#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The strip cut sheet: a header with the job values, the order quantity and
// the colour list (colorUnits), then the item's materials marked for the
// strip cut sheet, each with its material-instance lines (BRKDWN) for the
// whole order and a write-in line. Preview pages: 1 the header, 2 and up
// the material blocks under the column heads; the entry at a break is the
// position of the material that did not fit plus 2. Kind 11, strip_load.
bool StripCutRep(const ReportOutput& output, QString job, QString Customer, QString descript,
                 bool byjob);
void stripCutRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& descript, bool byjob);

inline constexpr const char* kNoStripCutMaterials =
    "There are no StripCut Sheet materials for this Job/ID.";

}  // namespace supervisor
