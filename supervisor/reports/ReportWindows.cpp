#include "supervisor/reports/ReportWindows.h"

#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

// Each report adds its dialog and its kind here.
void registerReportWindows(WindowRegistry&) {}

}  // namespace supervisor
