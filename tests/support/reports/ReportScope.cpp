/*
 * Fixes what report tests depend on for the life of a ReportScope. The constructor sets the
 * company name, the wall clock and a fresh printer. The destructor closes any preview, resets the
 * printer and forgets the last PDF folder and every registered report kind.
 */
#include "tests/support/reports/ReportScope.h"

#include <QPrinter>

#include "core/ProcessValues.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "supervisor/reporting/FrmReport.h"
#include "tests/support/TestClock.h"

namespace support {

void resetPrinter() {
    // The settings are copied first, then the surface is reset.
    print::copyPrinterSettings(*print::startingPrinter(), print::programPrinter());
    print::printerSurface().reset();
}

ReportScope::ReportScope(TestClock& clock) {
    companyName = kTestCompany;
    clock.setWallTime(kReportTime);
    resetPrinter();
    print::forgetLastPdfFolder();
}

ReportScope::~ReportScope() {
    // Deleting a null pointer does nothing, so this also holds when no preview is open.
    delete supervisor::FrmReport::loaded();
    resetPrinter();
    print::forgetLastPdfFolder();
    supervisor::FrmReport::unregisterReports();
}

}  // namespace support
