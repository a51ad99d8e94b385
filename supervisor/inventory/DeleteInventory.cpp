/*
 * Sets up the "Remove Inventory" window on RemovalList with its captions, size in twips, workspace
 * and messages, and supplies its database steps. readLines lists the item ids, inUse gives the
 * refusal text for chosen ids that jobs still use, removeLines deletes each chosen id's rows, and
 * removalFailed reports a failed removal with the verb "delete".
 */
#include "supervisor/inventory/DeleteInventory.h"

#include "platform/db/Recordset.h"
#include "supervisor/common/RemovalMessages.h"

namespace supervisor {

DeleteInventory::DeleteInventory(QWidget* parent)
    : RemovalList(
          {
              .objectName = "DeleteInventory",
              .caption = "Remove Inventory",
              .widthTwips = 4560,
              .heightTwips = 3600,
              .workspace = "DeleteInventory",
              .action = "Remove",
              .nothingListed = QStringLiteral(
                  "No Inventory records exist in the database\r"
                  "Select Add New Inventory from the Inventory menu to create inventory."),
              .emptied = QStringLiteral(
                  "All records in Inventory Database have been removed\rUnable to Delete."),
          },
          parent) {}

// Every FINVID of INVENTORY in id order, as text; an empty table gives an empty list.
QStringList DeleteInventory::readLines(db::Database& database) {
    db::Recordset rows = database.openRecordset("SELECT FINVID FROM INVENTORY ORDER BY FINVID",
                                                db::RecordsetType::Snapshot);
    QStringList lines;
    for (; !rows.eof(); rows.moveNext()) lines << rows.field(0).toString();
    rows.close();
    return lines;
}

// Chosen ids are tried in order and the first one with any INFO row ends the search. Its job
// numbers, each once by the GROUP BY, follow the message on lines of their own: ids A and B where
// only B is made by jobs 10 and 12 give the message plus "\r10\r12".
QString DeleteInventory::inUse(db::Database& database, const QStringList& chosen) {
    for (const QString& id : chosen) {
        db::Recordset jobs =
            database.openRecordset("SELECT FNUMBER FROM INFO WHERE FINVNO = ? GROUP BY FNUMBER",
                                   db::RecordsetType::Snapshot, {db::Value(id)});
        // An id no job makes is passed over, and the next chosen id is tried.
        if (jobs.eof()) continue;
        QString text = QStringLiteral(
            "This Inventory ID is being used\rby the following jobs and cannot be deleted.");
        for (; !jobs.eof(); jobs.moveNext()) text += "\r" + jobs.field(0).toString();
        jobs.close();
        return text;
    }
    return {};
}

void DeleteInventory::removeLines(db::Database& database, const QStringList& chosen) {
    // A row held in edit anywhere fails the statement, and so the press.
    for (const QString& id : chosen) {
        // The INVENTORY row goes first, then every INVID row of the same id.
        database.execute("DELETE FROM INVENTORY WHERE FINVID = ?", {db::Value(id)});
        database.execute("DELETE FROM INVID WHERE FINVID = ?", {db::Value(id)});
    }
}

// The error goes to reportUnable with the verb "delete".
void DeleteInventory::removalFailed(const db::DbError& error) { reportUnable(error, "delete"); }

}  // namespace supervisor
