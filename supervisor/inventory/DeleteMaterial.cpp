#include "supervisor/inventory/DeleteMaterial.h"

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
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
          },
          parent) {}

QStringList DeleteMaterial::readLines(db::Database& database) {
    db::Recordset rows = database.openRecordset("SELECT FMATERIAL FROM MATIND ORDER BY FMATERIAL",
                                                db::RecordsetType::Snapshot);
    QStringList lines;
    for (; !rows.eof(); rows.moveNext()) lines << rows.field(0).toString();
    rows.close();
    return lines;
}

bool DeleteMaterial::mayRemove(const QStringList& chosen) {
    for (const QString& material : chosen) {
        const QStringList ids = inventoryIdsUsing(mainDb, material);
        if (ids.isEmpty()) continue;
        ui::msgBox("This material is used in the following\rInventory ID's and cannot be deleted." +
                   ("\r" + ids.join('\r')));
        return false;
    }
    writeProbe("materials.tested");
    return true;
}

void DeleteMaterial::removeLines(db::Database& database, const QStringList& chosen) {
    for (const QString& material : chosen) {
        // An item may have taken the material up since the test before the
        // transaction: the whole press fails then.
        if (!inventoryIdsUsing(database, material).isEmpty())
            throw db::DbError(db::kErrGeneral, QStringLiteral("The material is in use."));
        // Every row of the name, in any letter case; a row held in edit
        // anywhere fails the statement, and so the press.
        database.execute("DELETE FROM MATIND WHERE FMATERIAL = ?", {db::Value(material)});
    }
}

}  // namespace supervisor
