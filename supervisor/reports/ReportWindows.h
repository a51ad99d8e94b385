#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the report dialogs with the office main window, by their system
// names, and the report kinds with the preview window (FrmReport::
// registerReport). The office program calls it once, at start-up.
void registerReportWindows(WindowRegistry& registry);

}  // namespace supervisor
