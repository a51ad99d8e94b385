#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

// The item-values row of an inventory item: the one INVID row whose selling
// price (FMONEY), minutes per item (FMINPER) and priority (FPri) new job
// entry proposes and writes back, and the job editor writes. The values are
// repeated on every row of the item, but only this row is read and written.
//
// It is the item's bill-of-materials row (a row with a material) of the
// lowest FINDEX; an item without one (steps only) uses its row of the lowest
// FINDEX. A step placeholder may hold an older price, so it never wins over
// a material row.

// One INVID row of an item, as the rule sees it.
struct ItemRowKey {
    std::int32_t findex = 0;
    QString material;  // empty for a step placeholder
};

// The position of the item-values row in `rows` (an item's rows in any
// order); -1 when there are none.
int itemValuesRow(const std::vector<ItemRowKey>& rows);

// The item-values row of `inventoryId` (compared as the file compares text)
// as a record set of every INVID field holding that one row, of the given
// type (a dynaset to edit it); empty (eof) when the item has no INVID row.
db::Recordset openItemValuesRow(db::Database& database, const QString& inventoryId,
                                db::RecordsetType type = db::RecordsetType::Dynaset);

// Writes an item's selling price (Currency), minutes per item (Double) and
// priority (Byte) to its values row, through the row's lock (kErrRowLocked
// when another program holds it; inside a transaction the row stays locked
// to its end). False, writing nothing, when the item has no INVID row.
bool writeItemValues(db::Database& database, const QString& inventoryId, const db::Value& money,
                     const db::Value& minutes, const db::Value& priority);
