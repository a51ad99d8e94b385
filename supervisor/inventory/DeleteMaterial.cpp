/*
 * Sets up "Remove Material(s)" on RemovalList and supplies its database steps on the material
 * catalogue MATIND. readLines lists the names, inUse refuses when any inventory item uses a chosen
 * material, and removeLines deletes every row of each chosen name. No headings are given, and
 * lateUseSaid is false, so a material taken up after the check fails the whole press.
 */
#include "supervisor/inventory/DeleteMaterial.h"

#include "platform/db/Recordset.h"
#include "supervisor/inventory/MaterialCatalogue.h"

namespace supervisor {

DeleteMaterial::DeleteMaterial(QWidget* parent)
    : RemovalList(
          {
              .objectName = "DeleteMaterial",
              .caption = "Remove Material(s)",
              .widthTwips = 5400,
              .heightTwips = 3600,
              .workspace = "DeleteMaterial",
              .action = "Remove",
              .headings = {},
              .nothingListed = QStringLiteral(
                  "No Material records exist in the database\r"
                  "Select Add New Material from the Material menu to create a material."),
              .emptied = QStringLiteral(
                  "All records in Material Database have been removed\rUnable to Delete."),
              // A material an item took up meanwhile fails the press as a whole.
              .lateUseSaid = false,
              .testedProbe = "materials.tested",
          },
          parent) {}

// Every FMATERIAL of MATIND in name order, with no GROUP BY, so a name stored on several rows is
// listed once per row.
QStringList DeleteMaterial::readLines(db::Database& database) {
    db::Recordset rows = database.openRecordset("SELECT FMATERIAL FROM MATIND ORDER BY FMATERIAL",
                                                db::RecordsetType::Snapshot);
    QStringList lines;
    for (; !rows.eof(); rows.moveNext()) lines << rows.field(0).toString();
    rows.close();
    return lines;
}

// Chosen materials are tried in order; inventoryIdsUsing gives the ids of the items using each
// one, and the first nonempty list ends the search with those ids, each on a line of its own after
// the message. Empty text means no chosen material is used.
QString DeleteMaterial::inUse(db::Database& database, const QStringList& chosen) {
    for (const QString& material : chosen) {
        const QStringList ids = inventoryIdsUsing(database, material);
        if (!ids.isEmpty())
            return "This material is used in the following\rInventory ID's and cannot be "
                   "deleted.\r" +
                   ids.join('\r');
    }
    return {};
}

void DeleteMaterial::removeLines(db::Database& database, const QStringList& chosen) {
    // Every row of the name, in any letter case; a row held in edit anywhere
    // fails the statement, and so the press.
    for (const QString& material : chosen)
        database.execute("DELETE FROM MATIND WHERE FMATERIAL = ?", {db::Value(material)});
}

}  // namespace supervisor
