/*
 * Sets up "Duplicate Inventory ID" on InventoryIdWindow with the workspace "DuplicateInfo",
 * testFirst and its captions, and writes the copy. writeNewId reads the original's description,
 * copies its INVID rows under the new id, and then inserts the new INVENTORY row.
 */
#include "supervisor/inventory/DupInventory.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace supervisor {

DupInventory::DupInventory(QWidget* parent)
    : InventoryIdWindow(
          {
              .objectName = "DupInventory",
              .caption = "Duplicate Inventory ID",
              .idLabel = "Original ID:",
              .workspace = "DuplicateInfo",
              .closeQuestion = "Cancel the inventory ID duplication?",
              .verb = "Duplicate",
              .testFirst = true,
              .nothingListed = "There is no Inventory ID to duplicate.",
          },
          parent) {}

// chosenId must still have an INVENTORY row; otherwise a DbError with kErrNoCurrentRecord is
// thrown before anything is written.
void DupInventory::writeNewId(db::Database& database, const QString& chosenId,
                              const QString& newId) {
    db::Recordset source =
        database.openRecordset("SELECT FDESCRIPT FROM INVENTORY WHERE FINVID = ?",
                               db::RecordsetType::Snapshot, {db::Value(chosenId)});
    if (source.eof())
        throw db::DbError(db::kErrNoCurrentRecord, "The item to copy no longer exists.");
    // The description is kept as the db::Value read, and goes into the new row as it is.
    const db::Value description = source.field(0);
    source.close();
    // The steps come along, so each placeholder stays its step's.
    database.execute(
        "INSERT INTO INVID (FINVID, FMATERIAL, FINCHES, FQTY, FCUTSHEET, FSTRIPCUTSHEET, FCOLOR, "
        "FSTEP, FSTEPORDER) SELECT ?, FMATERIAL, FINCHES, FQTY, FCUTSHEET, FSTRIPCUTSHEET, "
        "FCOLOR, FSTEP, FSTEPORDER FROM INVID WHERE FINVID = ? ORDER BY FINDEX",
        {db::Value(newId), db::Value(chosenId)});
    // The INVENTORY row goes in after the INVID copies, with FITEMS and FUSED both 0, so the copy
    // starts with nothing in stock and nothing reserved.
    database.execute(
        "INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS, FUSED) VALUES (?, ?, ?, ?)",
        {db::Value(newId), description, db::Value::fromDouble(0), db::Value::fromDouble(0)});
}

}  // namespace supervisor
