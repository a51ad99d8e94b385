/*
 * Fills a WindowRegistry with a factory for each job window, under the name the host asks for, and
 * with one command. Each factory builds its window only when called. All but AboutBox pass the new
 * window through loadedWindow. Split and ChangeJob first copy their named inputs into the window's
 * public fields.
 */
#include "supervisor/jobs/JobWindows.h"

#include "core/EngineError.h"
#include "shared-windows/AboutBox.h"
#include "supervisor/jobs/ChangeJob.h"
#include "supervisor/jobs/DeleteJob.h"
#include "supervisor/jobs/InfoEdit.h"
#include "supervisor/jobs/JobEnter.h"
#include "supervisor/jobs/JobTotals.h"
#include "supervisor/jobs/NewJob.h"
#include "supervisor/jobs/PriTotal.h"
#include "supervisor/jobs/Specs.h"
#include "supervisor/jobs/Split.h"
#include "supervisor/main/OfficeHost.h"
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
    // Both inputs are set on the window before it goes to loadedWindow, and the caller must supply
    // them under these keys.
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
    // This is registered with addCommand, not add, so the name maps to runJobTotals instead of a
    // window factory.
    registry.addCommand("menProgJobtot", runJobTotals);
}

}  // namespace supervisor
