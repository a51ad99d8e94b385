#include "supervisor/main/JobWindows.h"

#include "core/EngineError.h"
#include "shared-windows/AboutBox.h"
#include "supervisor/main/InfoEdit.h"
#include "supervisor/main/JobEnter.h"
#include "supervisor/main/NewJob.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/PriTotal.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

void registerJobWindows(WindowRegistry& registry) {
    registry.add("AboutBox", [](OfficeHost& host) { return new AboutBox(host.hostWidget()); });
    registry.add("JobEnter", [](OfficeHost& host) {
        return loadedWindow(new JobEnter(host, host.hostWidget()));
    });
    registry.add("PriTotal", [](OfficeHost&) { return loadedWindow(new PriTotal); });
    registry.add("infoEdit", [](OfficeHost&) { return loadedWindow(new InfoEdit); });
    registry.add("NewJob", [](OfficeHost& host) { return loadedWindow(new NewJob(host)); });
}

}  // namespace supervisor
