#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the windows of inventory items, steps and materials with the office main window.
void registerInventoryWindows(WindowRegistry& registry);

}  // namespace supervisor
