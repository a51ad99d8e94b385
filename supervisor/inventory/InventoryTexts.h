#pragma once

#include <QString>

// Messages that several inventory windows show in the same words.
namespace supervisor {

// An inventory window opened on a file without items.
inline const QString kNoInventoryRecords = QStringLiteral(
    "No Inventory records exist in the database\r"
    "Select Add New Inventory from the Inventory menu to create an inventory item.");

}  // namespace supervisor
