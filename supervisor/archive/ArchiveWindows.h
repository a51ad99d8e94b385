#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of the job and punch archives with the office main window.
void registerArchiveWindows(WindowRegistry& registry);

}  // namespace supervisor
