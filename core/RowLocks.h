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

// After a save that failed and was rolled back (which let go of the locks
// of its writes): takes the edited row's lock again, unless still held, so
// that the edit stays open with the entries as typed. False when that
// fails, after saying why: `lockedMessage` when another workspace or program
// took the row meanwhile, the engine's error otherwise; the row is then not
// held. `probe`, if given, names the write probe point just before the lock
// is taken.
bool editAgain(db::Recordset& rows, const QString& lockedMessage, const char* probe = nullptr);
