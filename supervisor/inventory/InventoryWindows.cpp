#include "supervisor/inventory/InventoryWindows.h"

#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

// Each window of this folder adds its factory here.
void registerInventoryWindows(WindowRegistry& registry) {}

}  // namespace supervisor
