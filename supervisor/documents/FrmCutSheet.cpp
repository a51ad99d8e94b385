/*
 * Builds the cut sheet dialog on the shared bill document dialog and returns a run that draws
 * CutSheetRep under the cut sheet title.
 */
#include "supervisor/documents/FrmCutSheet.h"

#include "supervisor/documents/CutSheetRep.h"

namespace supervisor {

FrmCutSheet::FrmCutSheet(OfficeHost& host)
    : BillDocumentDialog(host, {.objectName = "frmCutSheet", .caption = "Cut Sheet"}) {}

ReportDialog::Run FrmCutSheet::documents() {
    // Every value is captured by value, so the run keeps the dialog's texts as they were when
    // documents ran.
    return {[job = job(), customer = customer(), po = po(), descript = descript(),
             special = special(), byjob = byJob()](const ReportOutput& output) {
                return CutSheetRep(output, job, customer, po, descript, special, byjob);
            },
            QString::fromLatin1(kCutSheetTitle)};
}

}  // namespace supervisor
