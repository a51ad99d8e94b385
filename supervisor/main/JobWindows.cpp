/*
 * Fills the window registry with a factory for each job window, keyed by the same name the menu
 * table uses, e.g. "infoEdit" and "specs". Every factory creates its window with new; all but
 * AboutBox pass it through loadedWindow, and AboutBox gets the main window as parent. Split and
 * ChangeJob copy their job number and split code from the inputs before loadedWindow sees the
 * window.
 */
#include "supervisor/main/JobWindows.h"

#include "core/EngineError.h"
#include "shared-windows/AboutBox.h"
#include "supervisor/main/ChangeJob.h"
#include "supervisor/main/DeleteJob.h"
#include "supervisor/main/InfoEdit.h"
#include "supervisor/main/JobEnter.h"
#include "supervisor/main/NewJob.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/PriTotal.h"
#include "supervisor/main/Specs.h"
#include "supervisor/main/Split.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

void registerJobWindows(WindowRegistry& registry) {
    registry.add("AboutBox", [](OfficeHost& host) { return new AboutBox(host.hostWidget()); });
    registry.add("JobEnter", [](OfficeHost& host) {
        return loadedWindow(new JobEnter(host, host.hostWidget()));
    });
    registry.add("PriTotal", [](OfficeHost&) { return loadedWindow(new PriTotal); });
    registry.add("infoEdit", [](OfficeHost&) { return loadedWindow(new InfoEdit); });
    registry.add("NewJob", [](OfficeHost& host) { return loadedWindow(new NewJob(host)); });
    // The keys "record" and "recordDup" must match the member names in the menu's kJobForSplit; an
    // absent key yields a default-constructed value.
    registry.add("Split", [](OfficeHost&, const WindowInputs& inputs) {
        auto* window = new Split;
        window->record = inputs.value("record");
        window->recordDup = inputs.value("recordDup");
        return loadedWindow(window);
    });
    registry.add("specs", [](OfficeHost&) { return loadedWindow(new Specs); });
    registry.add("DeleteJob", [](OfficeHost&) { return loadedWindow(new DeleteJob); });
    registry.add("ChangeJob", [](OfficeHost&, const WindowInputs& inputs) {
        auto* window = new ChangeJob;
        window->job = inputs.value("job");
        window->jobSplit = inputs.value("jobSplit");
        return loadedWindow(window);
    });
}

}  // namespace supervisor
