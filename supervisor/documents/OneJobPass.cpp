#include "supervisor/documents/OneJobPass.h"

#include "platform/print/PageSurface.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

void beginOneJobPass(ReportPass& pass, const QString& caption) {
    print::PageSurface& s = pass.surface();
    setUpSurface(s, 10);
    s.setFontBold(false);
    pass.progressShow(caption);
}

}  // namespace supervisor
