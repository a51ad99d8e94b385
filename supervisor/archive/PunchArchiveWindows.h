#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the punch archive windows (archive, delete, restore, delete from
// the archive) with the office main window.
void registerPunchArchiveWindows(WindowRegistry& registry);

}  // namespace supervisor
