#pragma once

class QPrinter;

namespace print {

// The printer the program prints on. It starts as the system's default printer
// and follows the choice made in the print dialog (selectPrinter).
QPrinter& programPrinter();

// Makes the program's printer print where the given printer (as set up by the
// print dialog) prints: same device, output file, page layout, copies. The
// printer surface starts afresh (PrinterSurface::reset).
void setProgramPrinterFrom(const QPrinter& chosen);

}  // namespace print
