#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of the main window and job records: the job chooser
// JobEnter, PriTotal, the About window, the job browser infoEdit, new job
// entry NewJob, the job split Split, job deletion DeleteJob, job renumbering
// ChangeJob and the specification sheet editor specs.
void registerJobWindows(WindowRegistry& registry);

}  // namespace supervisor
