#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of the job records: the job chooser
// JobEnter, PriTotal, the About window, the job browser infoEdit, new job
// entry NewJob, the job split Split, job deletion DeleteJob, job renumbering
// ChangeJob and the specification sheet editor specs; and the main window's
// Update Job Totals (menProgJobtot).
void registerJobWindows(WindowRegistry& registry);

}  // namespace supervisor
