/*
 * Adds the three exchange windows to the registry under their names, each as a factory that makes
 * a new window on the host it is given.
 */
#include "supervisor/exchange/ExchangeWindows.h"

#include "supervisor/exchange/ExcelPort.h"
#include "supervisor/exchange/Export.h"
#include "supervisor/exchange/ImportJob.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

void registerExchangeWindows(WindowRegistry& registry) {
    registry.add("Export", [](OfficeHost& host) { return new Export(host); });
    registry.add("ExcelPort", [](OfficeHost& host) { return new ExcelPort(host); });
    // Only the import factory reads inputs: its file dialog filter and its kind of source come
    // from the caller.
    registry.add("ImportJob", [](OfficeHost& host, const WindowInputs& inputs) {
        auto* window = new ImportJob(host);
        window->Filter = inputs.value("Filter");
        window->fileType = inputs.value("fileType");
        return window;
    });
}

}  // namespace supervisor
