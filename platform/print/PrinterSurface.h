#pragma once

#include "platform/print/SheetSurface.h"

namespace print {

// The surface over the program's printer (programPrinter). It is one for the
// whole program: its font, styles, orientation and scale carry over from one
// document to the next until a printer is chosen again. A printer that
// prints into a file is given each sheet once it is complete; a real
// printer is given them at EndDoc.
class PrinterSurface final : public SheetSurface {
public:
    PrinterSurface();

    // Back to the start: no open document, portrait, "MS San Serif" 10
    // points, plain, no scale reduction, 0, 0. A newly chosen printer starts
    // so, in the orientation chosen with it (setProgramPrinterFrom).
    void reset();

protected:
    QPageLayout sheetLayout() const override;
    std::unique_ptr<SheetWriter> openWriter(const QPageLayout& layout) override;
    bool holdsSheets() const override;
};

// The program's printer surface.
PrinterSurface& printerSurface();

}  // namespace print
