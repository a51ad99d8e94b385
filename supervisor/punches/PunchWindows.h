#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of punch administration and the job and punch archives with the office main
// window.
void registerPunchWindows(WindowRegistry& registry);

}  // namespace supervisor
