/*
 * Carries a one-job report's job number to and from the preview's kept inputs, and opens each such
 * pass in 10-point type.
 */
#include "supervisor/documents/OneJobPass.h"

#include "platform/print/PageSurface.h"
#include "supervisor/reporting/ReportInputs.h"
#include "supervisor/reporting/ReportPass.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

QVariantList OneJobInputs::toInputs() const { return {job}; }

// The job, toInputs' only value, is read back as input 1.
OneJobInputs OneJobInputs::fromInputs(const ReportInputs& in) { return {in[1].toString()}; }

void beginOneJobPass(ReportPass& pass, const QString& caption) {
    print::PageSurface& s = pass.surface();
    setUpSurface(s, 10);
    s.setFontBold(false);
    pass.progressShow(caption);
}

}  // namespace supervisor
