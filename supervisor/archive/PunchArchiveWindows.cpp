/*
 * Registers the four punch archive windows with the main window's registry, each under its own
 * name. Each entry is a factory that builds the window for the given host and hands it through
 * loadedWindow, so a window is made only when one is asked for.
 */
#include "supervisor/archive/PunchArchiveWindows.h"

#include "core/EngineError.h"
#include "supervisor/archive/ArchivePunch.h"
#include "supervisor/archive/DeletePunch.h"
#include "supervisor/archive/DeletePunchArch.h"
#include "supervisor/archive/RestorePunch.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

void registerPunchArchiveWindows(WindowRegistry& registry) {
    registry.add("ArchivePunch",
                 [](OfficeHost& host) { return loadedWindow(new ArchivePunch(host)); });
    registry.add("DeletePunch",
                 [](OfficeHost& host) { return loadedWindow(new DeletePunch(host)); });
    registry.add("RestorePunch",
                 [](OfficeHost& host) { return loadedWindow(new RestorePunch(host)); });
    registry.add("DeletePunchArch",
                 [](OfficeHost& host) { return loadedWindow(new DeletePunchArch(host)); });
}

}  // namespace supervisor
