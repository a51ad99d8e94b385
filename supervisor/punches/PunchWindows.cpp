#include "supervisor/punches/PunchWindows.h"

#include "core/EngineError.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/punches/AdminPunch.h"

namespace supervisor {

// Each window of this folder adds its factory here.
void registerPunchWindows(WindowRegistry& registry) {
    registry.add("AdminPunch", [](OfficeHost& host) -> QWidget* {
        AdminPunch* window = loadedWindow(new AdminPunch(host, host.hostWidget()));
        if (window && window->closedByLoad()) {
            delete window;
            return nullptr;
        }
        return window;
    });
}

}  // namespace supervisor
