#pragma once

#include <QString>
#include <QVariantList>

namespace supervisor {

class ReportInputs;
class ReportOutput;
class ReportSurface;

// What the preview keeps of the strip cut sheet (strip_load): inputs 1 to 4
// in this order.
struct StripCutInputs {
    QString job;
    QString Customer;
    QString descript;
    bool byjob = true;

    QVariantList toInputs() const;
    static StripCutInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const StripCutInputs&) const = default;
};

// The title the document prints.
inline constexpr const char* kStripCutTitle = "Strip Cut Sheet";
// The strip cut sheet: a header with the job values, the order quantity and
// the colour list (colorUnits), then the item's materials marked for the
// strip cut sheet, each with its material-instance lines (BRKDWN) for the
// whole order and a write-in line. Preview pages (PreviewPager): the header,
// running on under the title where its colours pass the page, then the
// material blocks under the column heads; a page ends before the block that
// would pass its footer, whose position is the page's entry, so every block
// that a page can hold stands whole on one page; a taller one runs on from
// the line that does not fit. Every line keeps within the page's width (its
// columns drawn closer where it would not). Kind 11, strip_load.
bool StripCutRep(const ReportOutput& output, QString job, QString Customer, QString descript,
                 bool byjob);
void stripCutRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& descript, bool byjob);

inline constexpr const char* kNoStripCutMaterials =
    "There are no StripCut Sheet materials for this Job/ID.";

}  // namespace supervisor
