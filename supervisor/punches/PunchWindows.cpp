/*
 * Registers factories, by window name, that build and load the punch windows. The selection window
 * and the punch editor are both built on the one program-wide punchSelection(), so the choice the
 * selection window stores is the one the editor lists when it loads.
 */
#include "supervisor/punches/PunchWindows.h"

#include "core/EngineError.h"
#include "platform/ui/Activation.h"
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
    registry.add("PunchEdit", [](OfficeHost&) {
        // The editor and AdminPunch go through ui::unlessNothingToShow; the selection window does
        // not.
        return ui::unlessNothingToShow(loadedWindow(new PunchEdit(punchSelection())));
    });
    registry.add("AdminPunch", [](OfficeHost& host) {
        return ui::unlessNothingToShow(loadedWindow(new AdminPunch(host, host.hostWidget())));
    });
}

}  // namespace supervisor
