/*
 * Registers one factory per inventory window name. The registry calls each factory with the office
 * host, and calls the one for frminstances with the inputs of the window that asked as well. Every
 * factory but NewMaterial's returns its new window through loadedWindow.
 */
#include "supervisor/inventory/InventoryWindows.h"

#include "core/EngineError.h"
#include "supervisor/inventory/ChangeInventory.h"
#include "supervisor/inventory/DeleteInventory.h"
#include "supervisor/inventory/DeleteMaterial.h"
#include "supervisor/inventory/DupInventory.h"
#include "supervisor/inventory/Frminstances.h"
#include "supervisor/inventory/Frmmatinst.h"
#include "supervisor/inventory/InventoryEdit.h"
#include "supervisor/inventory/MaterialCostEdit.h"
#include "supervisor/inventory/MaterialEdit.h"
#include "supervisor/inventory/NewInventory.h"
#include "supervisor/inventory/NewMaterial.h"
#include "supervisor/inventory/StepsEdit.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/main/WindowRegistry.h"

namespace supervisor {

// Each window of this folder adds its factory here.
void registerInventoryWindows(WindowRegistry& registry) {
    // InventoryEdit and StepsEdit are built without a parent and without the host.
    registry.add("inventoryEdit", [](OfficeHost&) { return loadedWindow(new InventoryEdit); });
    registry.add("StepsEdit", [](OfficeHost&) { return loadedWindow(new StepsEdit); });
    // The modal cost dialog takes the host's widget as its parent.
    registry.add("MaterialCostEdit", [](OfficeHost& host) {
        return loadedWindow(new MaterialCostEdit(host.hostWidget()));
    });
    // Frmmatinst gets the host itself as well as the host's widget as its parent.
    registry.add("frmmatinst", [](OfficeHost& host) {
        return loadedWindow(new Frmmatinst(host, host.hostWidget()));
    });
    // Opened by frmmatinst with the item it found.
    registry.add("frminstances", [](OfficeHost&, const WindowInputs& inputs) {
        // Both inputs are set on the public fields before loadedWindow, so they are already in
        // place for whatever it runs.
        auto* window = new Frminstances;
        window->invId = inputs.value("invId");
        window->job = inputs.value("job");
        return loadedWindow(window);
    });
    registry.add("materialEdit",
                 [](OfficeHost& host) { return loadedWindow(new MaterialEdit(host)); });
    // NewMaterial is handed back as constructed, without loadedWindow.
    registry.add("NewMaterial", [](OfficeHost&) { return new NewMaterial; });
    registry.add("DeleteMaterial", [](OfficeHost&) { return loadedWindow(new DeleteMaterial); });
    registry.add("NewInventory", [](OfficeHost&) { return loadedWindow(new NewInventory); });
    registry.add("DupInventory", [](OfficeHost&) { return loadedWindow(new DupInventory); });
    registry.add("ChangeInventory", [](OfficeHost&) { return loadedWindow(new ChangeInventory); });
    registry.add("DeleteInventory", [](OfficeHost&) { return loadedWindow(new DeleteInventory); });
}

}  // namespace supervisor
