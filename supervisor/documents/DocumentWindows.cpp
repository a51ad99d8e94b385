/*
 * Registers the document windows and their reports. Window factories go into the WindowRegistry by
 * name. Each report kind goes to FrmReport as a pair: a preview page drawer and a print pass, both
 * taking one typed inputs struct. The helpers adapt functions with plain parameter lists to those
 * structs, so a kind's drawer and pass always read the same stored fields. Every preview page and
 * every print started from the preview therefore uses the same inputs.
 */
#include "supervisor/documents/DocumentWindows.h"

#include "core/EngineError.h"
#include "platform/ui/Activation.h"
#include "supervisor/documents/BillOfMaterialsRep.h"
#include "supervisor/documents/CutHistoryRep.h"
#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/FrmCutSheet.h"
#include "supervisor/documents/FrmJoborder.h"
#include "supervisor/documents/FrmStripCut.h"
#include "supervisor/documents/FrmTotalbill.h"
#include "supervisor/documents/Frmmaterial.h"
#include "supervisor/documents/JobDocuments.h"
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/documents/JobSteps.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/documents/OneJobDialog.h"
#include "supervisor/documents/OneJobPass.h"
#include "supervisor/documents/RequiredMats.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"

namespace supervisor {

namespace {

// The three reports of one job number keep it as their one input.
void registerOneJobReport(int kind, void (*drawer)(ReportSurface&, QString),
                          bool (*printPass)(const ReportOutput&, QString)) {
    // The drawer and the pass both receive OneJobInputs and read only its job.
    FrmReport::registerReport<OneJobInputs>(
        kind, [drawer](ReportSurface& s, const OneJobInputs& in) { drawer(s, in.job); },
        [printPass](const ReportOutput& out, const OneJobInputs& in) {
            return printPass(out, in.job);
        });
}

// The project order and the cut sheet keep the same six inputs.
using HeaderDrawer = void (*)(ReportSurface&, const QString&, const QString&, const QString&,
                              const QString&, const QString&, bool);
using HeaderPass = bool (*)(const ReportOutput&, QString, QString, QString, QString, QString, bool);
// Both functions receive all six HeaderDocumentInputs fields, in the same order.
void registerHeaderDocument(int kind, HeaderDrawer drawer, HeaderPass printPass) {
    FrmReport::registerReport<HeaderDocumentInputs>(
        kind,
        [drawer](ReportSurface& s, const HeaderDocumentInputs& in) {
            drawer(s, in.job, in.Customer, in.Po, in.descript, in.Special, in.byjob);
        },
        [printPass](const ReportOutput& out, const HeaderDocumentInputs& in) {
            return printPass(out, in.job, in.Customer, in.Po, in.descript, in.Special, in.byjob);
        });
}

// Every one-job dialog is a OneJobDialog, told by the OneJobReport value which report to run.
void addOneJobDialog(WindowRegistry& registry, const QString& name, OneJobReport report) {
    registry.add(
        name, [report](OfficeHost& host) { return loadedWindow(new OneJobDialog(host, report)); });
}

}  // namespace

void registerDocumentWindows(WindowRegistry& registry) {
    registry.add("JobSteps", [](OfficeHost& host) {
        // JobSteps is the only window here wrapped by ui::unlessNothingToShow.
        return ui::unlessNothingToShow(loadedWindow(new JobSteps(host)));
    });
    // The preview keeps the rows: inputs 1 detail, 2 the rows, 3 their number,
    // 4 the job number, 5 whether input 4 is a job number (always so).
    FrmReport::registerReport<JobStepsInputs>(
        kJobStepsRep,
        [](ReportSurface& s, const JobStepsInputs& in) {
            // The drawer reads detail, rows and job. The pass reads job, isjob and detail, but not
            // the rows.
            jobStepsRepPart(s, in.detail, in.rows, in.job);
        },
        [](const ReportOutput& out, const JobStepsInputs& in) {
            return JobStepsRep(out, in.job, in.isjob, in.detail);
        });

    // Three dialog names share one factory and differ only in the OneJobReport they pass.
    addOneJobDialog(registry, "CutHistory", OneJobReport::CutHistory);
    addOneJobDialog(registry, "JobPrint", OneJobReport::JobPrint);
    addOneJobDialog(registry, "JobSpecs", OneJobReport::JobSpecs);
    // Passed as function pointers, so each drawer and pass must match the one-job signatures
    // exactly.
    registerOneJobReport(kJobInfoRep, &jobInfoRepPart, &JobInfoRep);
    registerOneJobReport(kCutHistoryRep, &cutHistoryRepPart, &CutHistoryRep);
    registerOneJobReport(kJobSpecRep, &jobSpecRepPart, &JobSpecRep);

    registry.add("frmJoborder",
                 [](OfficeHost& host) { return loadedWindow(new FrmJoborder(host)); });
    registry.add("frmCutSheet",
                 [](OfficeHost& host) { return loadedWindow(new FrmCutSheet(host)); });
    registry.add("frmStripCut",
                 [](OfficeHost& host) { return loadedWindow(new FrmStripCut(host)); });
    // One factory for the menu (modal) and new job entry (modeless, empty).
    registry.add("frmTotalbill",
                 [](OfficeHost& host) { return loadedWindow(new FrmTotalbill(host)); });
    registry.add("frmmaterial",
                 [](OfficeHost& host) { return loadedWindow(new Frmmaterial(host)); });
    // The project order and the cut sheet share the six-input adapter. The strip cut and the bill
    // of materials below take fewer inputs, each through its own struct.
    registerHeaderDocument(kJobOrderRep, &jobOrderRepPart, &JobOrderRep);
    registerHeaderDocument(kCutSheetRep, &cutSheetRepPart, &CutSheetRep);
    FrmReport::registerReport<StripCutInputs>(
        kStripCutRep,
        [](ReportSurface& s, const StripCutInputs& in) {
            stripCutRepPart(s, in.job, in.Customer, in.descript, in.byjob);
        },
        [](const ReportOutput& out, const StripCutInputs& in) {
            return StripCutRep(out, in.job, in.Customer, in.descript, in.byjob);
        });
    FrmReport::registerReport<BillOfMaterialsInputs>(
        kBillOfMaterialsRep,
        [](ReportSurface& s, const BillOfMaterialsInputs& in) {
            billOfMaterialsRepPart(s, in.job, in.total, in.byjob);
        },
        [](const ReportOutput& out, const BillOfMaterialsInputs& in) {
            return BillOfMaterialsRep(out, in.job, in.total, in.byjob);
        });

    registry.add("RequiredMats",
                 [](OfficeHost& host) { return loadedWindow(new RequiredMats(host)); });
    FrmReport::registerReport<RequiredMatsInputs>(
        kRequiredMatsRep,
        [](ReportSurface& s, const RequiredMatsInputs& in) {
            // The drawer and the pass take the same three RequiredMats inputs in the same order.
            requiredMatsRepPart(s, in.priorityreq, in.conditionreq, in.pass);
        },
        [](const ReportOutput& out, const RequiredMatsInputs& in) {
            return RequiredMatsRep(out, in.priorityreq, in.conditionreq, in.pass);
        });
    FrmReport::registerReport<JobMatsInputs>(
        kJobMatsRep,
        [](ReportSurface& s, const JobMatsInputs& in) { jobMatsRepPart(s, in.conditionreq); },
        [](const ReportOutput& out, const JobMatsInputs& in) {
            return JobMatsRep(out, in.conditionreq);
        });
}

}  // namespace supervisor
