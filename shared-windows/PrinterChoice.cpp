#include "shared-windows/PrinterChoice.h"

#include <QPrinter>

#include "platform/print/ProgramPrinter.h"
#include "platform/ui/Dialogs.h"

bool selectPrinter() {
    QPrinter chosen(QPrinter::HighResolution);
    print::copyPrinterSettings(print::programPrinter(), chosen);
    ui::PrintSpec spec;
    // A computer without a printer still gets its reports, as PDF files.
    spec.hidePrintToFile = false;
    spec.noPageNums = true;
    spec.noSelection = true;
    if (!ui::dialogs().print(chosen, spec)) return false;
    print::setProgramPrinterFrom(chosen);
    return true;
}
