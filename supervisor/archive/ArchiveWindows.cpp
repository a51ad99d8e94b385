/*
 * Registers a factory for each archive and punch window under its object name. Each factory
 * creates its window, sets any input the window needs, and passes it to loadedWindow. The windows
 * on one job archive table take the year chooser's "table" input, which their load path parses.
 */
#include "supervisor/archive/ArchiveWindows.h"

#include "core/EngineError.h"
#include "platform/ui/Activation.h"
#include "supervisor/archive/ArchiveJob.h"
#include "supervisor/archive/ArchivePunch.h"
#include "supervisor/archive/DeleteJobArch.h"
#include "supervisor/archive/DeletePunch.h"
#include "supervisor/archive/DeletePunchArch.h"
#include "supervisor/archive/InfoArchEdit.h"
#include "supervisor/archive/JobArchiveSel.h"
#include "supervisor/archive/RestoreJob.h"
#include "supervisor/archive/RestorePunch.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

namespace {

// A window on the archive table the year chooser left in the main window.
template <class Window>
QWidget* onChosenTable(OfficeHost& host, const WindowInputs& inputs) {
    auto* window = new Window(host);
    // Set before loadedWindow is called, since ArchivedJobList's opensOn() parses it.
    window->table = inputs.value(QStringLiteral("table"));
    return loadedWindow(window);
}

}  // namespace

// Each window of this folder adds its factory here.
void registerArchiveWindows(WindowRegistry& registry) {
    registry.add("ArchiveJob", [](OfficeHost& host) { return loadedWindow(new ArchiveJob(host)); });
    registry.add("JobArchiveSel", [](OfficeHost& host) {
        // The only factory here that passes a parent (the host widget) and whose result goes
        // through ui::unlessNothingToShow.
        return ui::unlessNothingToShow(loadedWindow(new JobArchiveSel(host, host.hostWidget())));
    });
    registry.add("RestoreJob", &onChosenTable<RestoreJob>);
    registry.add("DeleteJobArch", &onChosenTable<DeleteJobArch>);
    // InfoArchEdit is constructed without a host, so onChosenTable, which passes one, does not
    // fit. The steps are otherwise the same.
    registry.add("infoArchEdit", [](OfficeHost&, const WindowInputs& inputs) {
        auto* window = new InfoArchEdit;
        // Set before loadedWindow is called, since load() builds its title and table from it.
        window->table = inputs.value(QStringLiteral("table"));
        return loadedWindow(window);
    });
    registry.add("ArchivePunch",
                 [](OfficeHost& host) { return loadedWindow(new ArchivePunch(host)); });
    registry.add("DeletePunch",
                 [](OfficeHost& host) { return loadedWindow(new DeletePunch(host)); });
    registry.add("RestorePunch",
                 [](OfficeHost& host) { return loadedWindow(new RestorePunch(host)); });
    registry.add("DeletePunchArch",
                 [](OfficeHost& host) { return loadedWindow(new DeletePunchArch(host)); });
}

}  // namespace supervisor
