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
#include "supervisor/documents/JobInfoRep.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/JobSpecRep.h"
#include "supervisor/documents/JobSteps.h"
#include "supervisor/documents/JobStepsRep.h"
#include "supervisor/documents/OneJobDialog.h"
#include "supervisor/documents/RequiredMats.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reporting/FrmReport.h"
#include "supervisor/reporting/ReportKind.h"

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

// The project order and the cut sheet keep their six inputs in the order of
// their parameters: job, Customer, Po, descript, Special, byjob.
using HeaderDrawer = void (*)(ReportSurface&, const QString&, const QString&, const QString&,
                              const QString&, const QString&, bool);
using HeaderPass = bool (*)(const ReportOutput&, QString, QString, QString, QString, QString, bool);
void registerHeaderDocument(int kind, HeaderDrawer drawer, HeaderPass printPass) {
    FrmReport::registerReport(
        kind,
        [drawer](ReportSurface& s, const ReportInputs& in) {
            drawer(s, in[1].toString(), in[2].toString(), in[3].toString(), in[4].toString(),
                   in[5].toString(), in[6].toBool());
        },
        [printPass](const ReportOutput& out, const ReportInputs& in) {
            return printPass(out, in[1].toString(), in[2].toString(), in[3].toString(),
                             in[4].toString(), in[5].toString(), in[6].toBool());
        });
}

void addOneJobDialog(WindowRegistry& registry, const QString& name, OneJobReport report) {
    registry.add(
        name, [report](OfficeHost& host) { return loadedWindow(new OneJobDialog(host, report)); });
}

}  // namespace

void registerDocumentWindows(WindowRegistry& registry) {
    registry.add("JobSteps", [](OfficeHost& host) {
        return ui::unlessNothingToShow(loadedWindow(new JobSteps(host)));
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
    registerHeaderDocument(kJobOrderRep, &jobOrderRepPart, &JobOrderRep);
    registerHeaderDocument(kCutSheetRep, &cutSheetRepPart, &CutSheetRep);
    FrmReport::registerReport(
        kStripCutRep,
        [](ReportSurface& s, const ReportInputs& in) {
            stripCutRepPart(s, in[1].toString(), in[2].toString(), in[3].toString(),
                            in[4].toBool());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return StripCutRep(out, in[1].toString(), in[2].toString(), in[3].toString(),
                               in[4].toBool());
        });
    FrmReport::registerReport(
        kBillOfMaterialsRep,
        [](ReportSurface& s, const ReportInputs& in) {
            billOfMaterialsRepPart(s, in[1].toString(), in[2].toDouble(), in[3].toBool());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return BillOfMaterialsRep(out, in[1].toString(), in[2].toDouble(), in[3].toBool());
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
