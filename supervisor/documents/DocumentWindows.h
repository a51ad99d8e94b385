#pragma once

namespace supervisor {

class WindowRegistry;

// Registers the bill-of-materials and job document windows with the office
// main window, and their report kinds with the preview window.
void registerDocumentWindows(WindowRegistry& registry);

}  // namespace supervisor
