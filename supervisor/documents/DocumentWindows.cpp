#include "supervisor/documents/DocumentWindows.h"

#include "supervisor/documents/CutSheetRep.h"
#include "supervisor/documents/JobOrderRep.h"
#include "supervisor/documents/StripCutRep.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/reports/FrmReport.h"
#include "supervisor/reports/ReportKind.h"

namespace supervisor {

void registerDocumentWindows(WindowRegistry& /*registry*/) {
    FrmReport::registerReport(
        kJobOrderRep,
        [](ReportSurface& s, const ReportInputs& in) {
            jobOrderRepPart(s, in[1].toString(), in[2].toString(), in[3].toString(),
                            in[4].toString(), in[5].toString(), in[6].toBool());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return JobOrderRep(out, in[1].toString(), in[2].toString(), in[3].toString(),
                               in[4].toString(), in[5].toString(), in[6].toBool());
        });
    FrmReport::registerReport(
        kCutSheetRep,
        [](ReportSurface& s, const ReportInputs& in) {
            cutSheetRepPart(s, in[1].toString(), in[2].toString(), in[3].toString(),
                            in[4].toString(), in[5].toString(), in[6].toBool());
        },
        [](const ReportOutput& out, const ReportInputs& in) {
            return CutSheetRep(out, in[1].toString(), in[2].toString(), in[3].toString(),
                               in[4].toString(), in[5].toString(), in[6].toBool());
        });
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
}

}  // namespace supervisor
