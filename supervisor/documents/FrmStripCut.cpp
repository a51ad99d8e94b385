/*
 * Builds the strip cut sheet dialog with poAndSpecial off and returns a run that draws StripCutRep
 * from the job, customer, description and choice.
 */
#include "supervisor/documents/FrmStripCut.h"

#include "supervisor/documents/StripCutRep.h"

namespace supervisor {

FrmStripCut::FrmStripCut(OfficeHost& host)
    : BillDocumentDialog(
          host,
          {.objectName = "frmStripCut", .caption = "Strip Cut Sheet", .poAndSpecial = false}) {}

ReportDialog::Run FrmStripCut::documents() {
    // Only the four values StripCutRep takes are captured; po and special stay out, matching
    // poAndSpecial = false.
    return {[job = job(), customer = customer(), descript = descript(),
             byjob = byJob()](const ReportOutput& output) {
                return StripCutRep(output, job, customer, descript, byjob);
            },
            QString::fromLatin1(kStripCutTitle)};
}

}  // namespace supervisor
