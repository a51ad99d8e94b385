#pragma once

class QPrinter;

namespace print {

// The printer the program prints on. It starts as the system's default printer
// and follows the choice made in the print dialog (selectPrinter).
QPrinter& programPrinter();

// Makes `target` print where `source` prints: same device, output file, page
// layout (with its orientation), copies.
void copyPrinterSettings(const QPrinter& source, QPrinter& target);

// Makes the program's printer print where the given printer (as set up by the
// print dialog) prints (copyPrinterSettings). The printer surface starts
// afresh (PrinterSurface::reset), in the orientation chosen there, which a
// document that sets none keeps.
void setProgramPrinterFrom(const QPrinter& chosen);

}  // namespace print
