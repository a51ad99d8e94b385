/*
 * Provides the progress sink that discards every call, and the output that pairs the printer's
 * surface with a caller's progress toolbar.
 */
#include "supervisor/reporting/ReportOutput.h"

#include "core/ProgressSink.h"
#include "platform/print/PrinterSurface.h"

namespace supervisor {

namespace {

class NoProgress : public ProgressSink {
public:
    void ProgressShow(const QString&) override {}
    void ProgressHide() override {}
    void progressSet(int, int) override {}
    void progressUpdate(std::optional<double>) override {}
};

}  // namespace

ProgressSink& noProgress() {
    // A function-local static: it is built on the first call and shared by every caller for the
    // rest of the program.
    static NoProgress nowhere;
    return nowhere;
}

ReportOutput ReportOutput::printer(ProgressSink& progress) {
    return ReportOutput(print::printerSurface(), progress);
}

}  // namespace supervisor
