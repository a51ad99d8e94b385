#include "tests/support/reports/ReportScope.h"

#include <QPrinter>

#include "core/ProcessValues.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/ProgramPrinter.h"
#include "supervisor/reports/FrmReport.h"
#include "tests/support/TestClock.h"

namespace support {

void resetPrinter() {
    print::programPrinter().setOutputFileName({});
    print::printerSurface().reset();
}

ReportScope::ReportScope(TestClock& clock) {
    companyName = kTestCompany;
    clock.setWallTime(kReportTime);
    resetPrinter();
}

ReportScope::~ReportScope() {
    delete supervisor::FrmReport::loaded();
    resetPrinter();
    supervisor::FrmReport::unregisterReports();
}

}  // namespace support
