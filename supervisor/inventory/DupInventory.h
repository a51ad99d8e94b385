#pragma once

#include "supervisor/inventory/InventoryIdWindow.h"

namespace supervisor {

// "Duplicate Inventory ID" (DupInventory): a new item under a new id, with
// the chosen item's description and all its INVID rows (materials, sheet
// flags, colours and steps), none of its item-wide values, and 0 items in
// stock and 0 reserved.
class DupInventory : public InventoryIdWindow {
    Q_OBJECT

public:
    explicit DupInventory(QWidget* parent = nullptr);

protected:
    void writeNewId(db::Database& database, const QString& chosenId, const QString& newId) override;
};

}  // namespace supervisor
