#include "platform/print/ProgramPrinter.h"

#include <memory>

#include <QPrinter>

#include "platform/print/PrinterSurface.h"

namespace print {

namespace {

std::unique_ptr<QPrinter>& printerSlot() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

}  // namespace

QPrinter& programPrinter() {
    auto& slot = printerSlot();
    if (!slot) slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *slot;
}

void setProgramPrinterFrom(const QPrinter& chosen) {
    printerSurface().reset();
    QPrinter& target = programPrinter();
    if (&target == &chosen) return;
    // A file name switches QPrinter to PDF output; set it before the device so
    // that an empty name leaves the chosen printer in place.
    target.setOutputFileName(chosen.outputFileName());
    if (chosen.outputFormat() == QPrinter::NativeFormat)
        target.setPrinterName(chosen.printerName());
    target.setPageLayout(chosen.pageLayout());
    target.setCopyCount(chosen.copyCount());
    target.setCollateCopies(chosen.collateCopies());
    target.setColorMode(chosen.colorMode());
    target.setDuplex(chosen.duplex());
    target.setPaperSource(chosen.paperSource());
}

}  // namespace print
