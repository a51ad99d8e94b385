/*
 * Builds the project order dialog with its lists enabled, and returns a run that draws JobOrderRep
 * from the dialog's job, texts and job-or-inventory choice.
 */
#include "supervisor/documents/FrmJoborder.h"

#include "supervisor/documents/JobOrderRep.h"

namespace supervisor {

FrmJoborder::FrmJoborder(OfficeHost& host)
    : BillDocumentDialog(
          host,
          {.objectName = "frmJoborder", .caption = "Project Order Report", .listsEnabled = true}) {}

ReportDialog::Run FrmJoborder::documents() {
    // Captured by value, so later edits in the dialog do not reach a run already returned.
    return {[job = job(), customer = customer(), po = po(), descript = descript(),
             special = special(), byjob = byJob()](const ReportOutput& output) {
                return JobOrderRep(output, job, customer, po, descript, special, byjob);
            },
            QString::fromLatin1(kJobOrderTitle)};
}

}  // namespace supervisor
