#include "supervisor/punches/PunchWindows.h"

#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

// Each window of this folder adds its factory here.
void registerPunchWindows(WindowRegistry& registry) {}

}  // namespace supervisor
