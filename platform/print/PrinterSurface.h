#pragma once

#include "platform/print/SheetSurface.h"

namespace print {

// The surface over the program's printer (programPrinter). It is one for the
// whole program: its font, styles, orientation and scale carry over from one
// document to the next until a printer is chosen again.
class PrinterSurface final : public SheetSurface {
public:
    PrinterSurface();

    // Back to the start: no open document, portrait, "MS San Serif" 10
    // points, plain, no scale reduction, 0, 0. A newly chosen printer starts
    // so, in the orientation chosen with it (setProgramPrinterFrom).
    void reset();

protected:
    QPageLayout sheetLayout() const override;
    void writeDocument(const QPageLayout& layout, const QList<QList<PageItem>>& pages) override;
};

// The program's printer surface.
PrinterSurface& printerSurface();

}  // namespace print
