/*
 * Gives the shared inventory-id window this window's name, captions, prompts and workspace, and
 * renames an item by setting the new id on every INVID and INVENTORY row that carries the old one.
 */
#include "supervisor/inventory/ChangeInventory.h"

namespace supervisor {

ChangeInventory::ChangeInventory(QWidget* parent)
    : InventoryIdWindow(
          {
              .objectName = "ChangeInventory",
              .caption = "Change Inventory ID",
              .idLabel = "Old ID:",
              .workspace = "ChangeInfo",
              .closeQuestion = "Cancel the inventory ID change?",
              .verb = "Change",
          },
          parent) {}

void ChangeInventory::writeNewId(db::Database& database, const QString& chosenId,
                                 const QString& newId) {
    // A row held in edit anywhere fails its statement, and so the rename.
    database.execute("UPDATE INVID SET FINVID = ? WHERE FINVID = ?",
                     {db::Value(newId), db::Value(chosenId)});
    // Both ids are bound; an old id present in neither table changes no rows.
    database.execute("UPDATE INVENTORY SET FINVID = ? WHERE FINVID = ?",
                     {db::Value(newId), db::Value(chosenId)});
}

}  // namespace supervisor
