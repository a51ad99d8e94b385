#pragma once

#include "supervisor/inventory/InventoryIdWindow.h"

namespace supervisor {

// "Change Inventory ID" (ChangeInventory): the chosen item's INVENTORY row
// and INVID rows take the new id. Jobs and material-instance lines keep the
// id they were made for.
class ChangeInventory : public InventoryIdWindow {
    Q_OBJECT

public:
    explicit ChangeInventory(QWidget* parent = nullptr);

protected:
    void writeNewId(db::Database& database, const QString& chosenId, const QString& newId) override;
};

}  // namespace supervisor
