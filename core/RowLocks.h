#pragma once

#include <QString>

#include "platform/db/Recordset.h"

// The lock test of rows that belong together (all splits of a job) before
// one of them is edited: each row of `rows`, in order, is locked and released
// at once; then the row `held` (a bookmark of `rows`) is locked and left in
// edit, its lock held until update() or cancelUpdate(). A row deleted since
// the set was opened counts as free, unless it is `held`.
//
// False when another workspace or program holds any of the rows: nothing is
// held then. Other engine errors throw db::DbError, holding nothing.
bool lockTestAndHold(db::Recordset& rows, db::Bookmark held);

// After a failed write, the edit of the current row of `rows` is held again,
// unless it still is, so that the edit stays open with the user's values.
// False when that was refused: another workspace or program took the row
// meanwhile (`lockedMessage` says so) or the engine failed (its reporter
// says so); the row is then not held.
bool editAgain(db::Recordset& rows, const QString& lockedMessage);
