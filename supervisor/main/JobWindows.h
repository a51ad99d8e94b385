#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of the main window and job records: the job chooser
// JobEnter, PriTotal, the About window, the job browser infoEdit and new job
// entry NewJob, and the other job windows as they come.
void registerJobWindows(WindowRegistry& registry);

}  // namespace supervisor
