#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of data exchange: the exports and the job import with the office main
// window.
void registerExchangeWindows(WindowRegistry& registry);

}  // namespace supervisor
