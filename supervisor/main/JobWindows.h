#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of the main window and job records: the job chooser
// JobEnter, PriTotal and the About window, and the job windows as they come.
void registerJobWindows(WindowRegistry& registry);

}  // namespace supervisor
