#include "platform/print/PrinterSurface.h"

#include <QPainter>
#include <QPrinter>

#include "platform/print/PrintError.h"
#include "platform/print/ProgramPrinter.h"

namespace print {

PrinterSurface::PrinterSurface() = default;

void PrinterSurface::reset() {
    killDoc();
    setOrientation(kPortrait);
    setFontName(QStringLiteral("MS San Serif"));
    setFontSize(10);
    setFontBold(false);
    setFontUnderline(false);
    setFontTransparent(true);
    setDrawWidth(1);
    reduceScaleHeight(0);
    setCurrentX(0);
    setCurrentY(0);
}

QPageLayout PrinterSurface::sheetLayout() const { return programPrinter().pageLayout(); }

void PrinterSurface::writeDocument(const QPageLayout& layout, const QList<QList<PageItem>>& pages) {
    QPrinter& printer = programPrinter();
    const QPageLayout chosen = printer.pageLayout();
    // The document's orientation is the surface's, not the dialog's; the
    // printer keeps the layout the user chose.
    printer.setPageLayout(layout);
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        printed = paintPages(painter, printer, pages);
        printed = painter.end() && printed;
    }
    printer.setPageLayout(chosen);
    if (!printed) {
        const QString name =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        if (name.isEmpty())
            throw PrintError(QStringLiteral("There is no printer to print the document on."));
        throw PrintError(QStringLiteral("The document could not be printed on \"%1\".").arg(name));
    }
}

PrinterSurface& printerSurface() {
    static PrinterSurface surface;
    return surface;
}

}  // namespace print
