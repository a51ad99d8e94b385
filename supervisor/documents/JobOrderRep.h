#pragma once

#include <QString>

namespace supervisor {

class ReportOutput;
class ReportSurface;

// The title the document prints.
inline constexpr const char* kJobOrderTitle = "Project Order";
// The project order: the one-page work order of a job (byjob) or of an
// inventory id through its first job, with the texts typed in the dialog,
// the item's materials for the order, the colour list (colorUnits) and the
// sign-off lines. Its preview shows the header on its pages and the
// materials table on the next, with the order block and its colours as the
// table's last item (PreviewPager): a part that passes a page runs on under
// the title and the heads. The sign-off lines are on paper only. Kind 9,
// job_load.
bool JobOrderRep(const ReportOutput& output, QString job, QString Customer, QString Po,
                 QString descript, QString Special, bool byjob);
void jobOrderRepPart(ReportSurface& surface, const QString& job, const QString& Customer,
                     const QString& Po, const QString& descript, const QString& Special,
                     bool byjob);

}  // namespace supervisor
