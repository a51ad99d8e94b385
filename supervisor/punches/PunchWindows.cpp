#include "supervisor/punches/PunchWindows.h"

#include "core/EngineError.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"
#include "supervisor/punches/AdminPunch.h"
#include "supervisor/punches/PunchEdit.h"
#include "supervisor/punches/PunchSelection.h"
#include "supervisor/punches/PuneditSel.h"

namespace supervisor {

// Each window of this folder adds its factory here.
void registerPunchWindows(WindowRegistry& registry) {
    registry.add("PuneditSel", [](OfficeHost& host) {
        return loadedWindow(new PuneditSel(host, punchSelection()));
    });
    registry.add("PunchEdit", [](OfficeHost&) -> QWidget* {
        PunchEdit* editor = loadedWindow(new PunchEdit(punchSelection()));
        if (editor && editor->foundNothing()) {
            delete editor;
            return nullptr;
        }
        return editor;
    });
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
