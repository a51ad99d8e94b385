#include "supervisor/documents/DocumentWindows.h"

#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

void registerDocumentWindows(WindowRegistry& /*registry*/) {}

}  // namespace supervisor
