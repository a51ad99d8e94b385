/*
 * Builds the total bill dialog, which prints the complete bill of materials through
 * printCompleteBill instead of a single report. Before printing, mayPrint asks for confirmation
 * when the choice is by inventory ID. documents then checks the total order and packs the job, the
 * texts and the total into one CompleteBill, which the returned run prints.
 */
#include "supervisor/documents/FrmTotalbill.h"

#include <QLineEdit>

#include "platform/ui/Dialogs.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/documents/CompleteBill.h"
#include "supervisor/documents/DocumentDialogParts.h"

namespace supervisor {

FrmTotalbill::FrmTotalbill(OfficeHost& host)
    : BillDocumentDialog(host, {.objectName = "frmTotalbill",
                                .caption = "Total Bill of Materials Report",
                                .totalOrder = true,
                                .printToScreen = false,
                                .focusColorAfterAdd = true,
                                // Modeless as new job entry shows it; the
                                // menu runs it modal.
                                .modal = false}) {}

bool FrmTotalbill::mayPrint() {
    // By job there is nothing to confirm.
    if (byJob()) return true;
    // The default answer is No, so only an explicit Yes lets the print go on.
    return ui::msgBox(
               "Job Specification Report will not be included, if the complete bill of "
               "materials is printed by inventory ID.  Do you wish to continue?",
               ui::Buttons::YesNo, ui::Icon::None, ui::Answer::No, "Tarnwick") == ui::Answer::Yes;
}

ReportDialog::Run FrmTotalbill::documents() {
    // An empty total, or one totalOrder cannot read, returns an empty run.
    if (isFieldEmpty(txtTotal(), "Total Order")) return {};
    const std::optional<int> total = totalOrder(txtTotal());
    if (!total) return {};
    // The total is widened to double for CompleteBill. The run counts as printed only when
    // printCompleteBill returns more than zero, and it takes the window's title as its name.
    const CompleteBill bill{
        job(), customer(), po(), descript(), special(), static_cast<double>(*total), byJob()};
    // The run's own name: it prints several documents.
    return {[bill](const ReportOutput& output) { return printCompleteBill(output, bill) > 0; },
            windowTitle()};
}

}  // namespace supervisor
