/*
 * Makes a report output aimed at the printer surface, with the given progress sink.
 */
#include "supervisor/reports/ReportOutput.h"

#include "platform/print/PrinterSurface.h"

namespace supervisor {

ReportOutput ReportOutput::printer(ProgressSink& progress) {
    return ReportOutput(print::printerSurface(), progress);
}

}  // namespace supervisor
