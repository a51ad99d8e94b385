#include "supervisor/documents/OneJobPass.h"

#include "platform/print/PageSurface.h"
#include "supervisor/reports/ReportPass.h"
#include "supervisor/reports/Reports.h"

namespace supervisor {

void beginOneJobPass(ReportPass& pass, const QString& caption) {
    print::PageSurface& s = pass.surface();
    if (pass.isPrinter()) {
        s.setOrientation(print::kPortrait);
        s.setFontName(kPrinterFont);
    }
    s.setFontSize(10);
    s.setFontBold(false);
    s.setCurrentX(0);
    s.setCurrentY(0);
    pass.progressShow(caption);
}

}  // namespace supervisor
