#pragma once

#include <memory>
#include <optional>

#include <QPageSize>

class QPrinter;

namespace print {

// The printer the program prints on. It starts as startingPrinter() and
// follows the choice made in the print dialog (selectPrinter).
QPrinter& programPrinter();

// The printer as the program starts: the system's default printer on its
// default paper, or, on a computer without a printer, PDF files on the
// system's paper (systemPaperSize) where the system names one.
std::unique_ptr<QPrinter> startingPrinter();

// The paper the system's settings name: the paper named by the PAPERSIZE
// variable, else by the file the PAPERCONF variable names, else by
// /etc/papersize; nothing where none names a paper known here ("a4",
// "letter", "legal", ...).
std::optional<QPageSize> systemPaperSize();

// Makes `target` print where `source` prints: same device, output file, page
// layout (with its orientation), copies.
void copyPrinterSettings(const QPrinter& source, QPrinter& target);

// Makes the program's printer print where the given printer (as set up by the
// print dialog) prints (copyPrinterSettings). The printer surface starts
// afresh (PrinterSurface::reset), in the orientation chosen there, which a
// document that sets none keeps.
void setProgramPrinterFrom(const QPrinter& chosen);

// The folder of the PDF file the program wrote last while it runs (a PDF
// surface's, or the printer's printing into a file); empty before the first.
// The surfaces note each file they complete; forgetting goes back to the
// start.
QString lastPdfFolder();
void notePdfWritten(const QString& fileName);
void forgetLastPdfFolder();

}  // namespace print
