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

void copyPrinterSettings(const QPrinter& source, QPrinter& target) {
    if (&target == &source) return;
    // A file name switches QPrinter to PDF output; set it before the device so
    // that an empty name leaves the source's printer in place.
    target.setOutputFileName(source.outputFileName());
    if (source.outputFormat() == QPrinter::NativeFormat)
        target.setPrinterName(source.printerName());
    target.setPageLayout(source.pageLayout());
    target.setCopyCount(source.copyCount());
    target.setCollateCopies(source.collateCopies());
    target.setColorMode(source.colorMode());
    target.setDuplex(source.duplex());
    target.setPaperSource(source.paperSource());
}

void setProgramPrinterFrom(const QPrinter& chosen) {
    PrinterSurface& surface = printerSurface();
    surface.reset();
    surface.setOrientation(chosen.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape
                                                                                       : kPortrait);
    copyPrinterSettings(chosen, programPrinter());
}

}  // namespace print
