#include "supervisor/documents/DocumentWindows.h"

#include "core/EngineError.h"
#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/documents/JobSteps.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/documents/OneJobDialog.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reports/FrmReport.h"
#include "supervisor/reports/ReportKind.h"

namespace supervisor {

namespace {

// A report of one job number keeps it as its first input.
void registerOneJobReport(int kind, void (*drawer)(ReportSurface&, QString),
                          bool (*printPass)(const ReportOutput&, QString)) {
    FrmReport::registerReport(
        kind, [drawer](ReportSurface& s, const ReportInputs& in) { drawer(s, in[1].toString()); },
        [printPass](const ReportOutput& out, const ReportInputs& in) {
            return printPass(out, in[1].toString());
        });
}

void addOneJobDialog(WindowRegistry& registry, const QString& name, OneJobReport report) {
    registry.add(
        name, [report](OfficeHost& host) { return loadedWindow(new OneJobDialog(host, report)); });
}

}  // namespace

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

    addOneJobDialog(registry, "CutHistory", OneJobReport::CutHistory);
    addOneJobDialog(registry, "JobPrint", OneJobReport::JobPrint);
    addOneJobDialog(registry, "JobSpecs", OneJobReport::JobSpecs);
    registerOneJobReport(kJobInfoRep, &jobInfoRepPart, &JobInfoRep);
    registerOneJobReport(kCutHistoryRep, &cutHistoryRepPart, &CutHistoryRep);
    registerOneJobReport(kJobSpecRep, &jobSpecRepPart, &JobSpecRep);
}

}  // namespace supervisor
