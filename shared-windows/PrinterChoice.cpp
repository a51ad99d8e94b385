#include "shared-windows/PrinterChoice.h"

#include <QPrinter>

#include "platform/print/ProgramPrinter.h"
#include "platform/ui/Dialogs.h"

bool selectPrinter() {
    QPrinter chosen(QPrinter::HighResolution);
    const QPrinter& current = print::programPrinter();
    if (current.outputFormat() == QPrinter::NativeFormat && !current.printerName().isEmpty())
        chosen.setPrinterName(current.printerName());
    ui::PrintSpec spec;
    spec.hidePrintToFile = true;
    spec.noPageNums = true;
    spec.noSelection = true;
    if (!ui::dialogs().print(chosen, spec)) return false;
    print::setProgramPrinterFrom(chosen);
    return true;
}
