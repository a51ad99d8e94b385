/*
 * Picks the one INVID row of an inventory item that holds its selling price, minutes and priority,
 * then opens or writes that row. itemValuesRow applies the choice rule to plain keys,
 * openItemValuesRow reads the keys and reopens the chosen row, and writeItemValues edits it.
 */
#include "core/ItemValues.h"

int itemValuesRow(const std::vector<ItemRowKey>& rows) {
    int best = -1;
    bool bestHasMaterial = false;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // A material made only of blanks counts as none, so such a row is treated as a step
        // placeholder.
        const bool hasMaterial = !rows[i].material.trimmed().isEmpty();
        // Example: keys (5, none), (3, material), (7, material) give 1; the first row wins at
        // first, the material row takes over, and 7 does not beat 3. A tie on FINDEX keeps the
        // earlier row.
        if (best < 0 || (hasMaterial && !bestHasMaterial) ||
            (hasMaterial == bestHasMaterial && rows[i].findex < rows[best].findex)) {
            best = i;
            bestHasMaterial = hasMaterial;
        }
    }
    return best;
}

db::Recordset openItemValuesRow(db::Database& database, const QString& inventoryId,
                                db::RecordsetType type) {
    std::vector<ItemRowKey> rows;
    {
        db::Recordset keys =
            database.openRecordset(QStringLiteral("SELECT FINDEX, FMATERIAL FROM INVID "
                                                  "WHERE FINVID = ?"),
                                   db::RecordsetType::Snapshot, {db::Value(inventoryId)});
        for (; !keys.eof(); keys.moveNext())
            rows.push_back({keys.field(0).toLong(), keys.field(1).toString()});
        // The key snapshot is closed before the chosen row is opened.
        keys.close();
    }
    const int chosen = itemValuesRow(rows);
    const db::Value findex =
        chosen < 0 ? db::Value::null() : db::Value::fromLong(rows[chosen].findex);
    return database.openRecordset(QStringLiteral("SELECT * FROM INVID WHERE FINDEX = ?"), type,
                                  {findex});
}

bool writeItemValues(db::Database& database, const QString& inventoryId, const db::Value& money,
                     const db::Value& minutes, const db::Value& priority) {
    db::Recordset row = openItemValuesRow(database, inventoryId);
    // Nothing is written and no lock is taken when the item has no row.
    if (row.eof()) return false;
    row.edit();
    row.setField(QStringLiteral("FMONEY"), money);
    row.setField(QStringLiteral("FMINPER"), minutes);
    row.setField(QStringLiteral("FPri"), priority);
    row.update();
    row.close();
    return true;
}
