#include "supervisor/exchange/ExchangeWindows.h"

#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

// Each window of this folder adds its factory here.
void registerExchangeWindows(WindowRegistry& registry) {}

}  // namespace supervisor
