#include "supervisor/documents/DocumentWindows.h"

#include "core/EngineError.h"
#include "supervisor/documents/JobSteps.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/documents/RequiredMats.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reports/FrmReport.h"
#include "supervisor/reports/ReportKind.h"

namespace supervisor {

void registerDocumentWindows(WindowRegistry& registry) {
    registry.add("JobSteps", [](OfficeHost& host) -> QWidget* {
        JobSteps* dialog = loadedWindow(new JobSteps(host));
        if (dialog && dialog->closedByLoad()) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    });
    // The preview keeps the rows: inputs 1 detail, 2 the rows, 3 their number,
    // 4 the job number, 5 whether input 4 is a job number (always so).
    FrmReport::registerReport(
        kJobStepsRep,
        [](ReportSurface& s, const ReportInputs& in) {
            jobStepsRepPart(s, in[1].toBool(), in[2].toList(), in[3].toInt(), in[4].toString());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return JobStepsRep(out, in[4].toString(), in[5].toBool(), in[1].toBool());
        });

    registry.add("RequiredMats",
                 [](OfficeHost& host) { return loadedWindow(new RequiredMats(host)); });
    // Inputs 1 the mode, 2 the condition, 3 the jobs left out.
    FrmReport::registerReport(
        kRequiredMatsRep,
        [](ReportSurface& s, const ReportInputs& in) {
            requiredMatsRepPart(s, in[1].toInt(), in[2].toString(), in[3].toStringList());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return RequiredMatsRep(out, in[1].toInt(), in[2].toString(), in[3].toStringList());
        });
    // Input 1 the job.
    FrmReport::registerReport(
        kJobMatsRep,
        [](ReportSurface& s, const ReportInputs& in) { jobMatsRepPart(s, in[1].toString()); },
        [](const ReportOutput& out, const ReportInputs& in) {
            return JobMatsRep(out, in[1].toString());
        });
}

}  // namespace supervisor
