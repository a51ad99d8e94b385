#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace db {
class DbError;
}

// The lock test of rows that belong together (all splits of a job) before
// one of them is edited: each row of `rows`, in order, is locked and released
// at once; then the row `held` (a bookmark of `rows`) is locked and left in
// edit, its lock held until update() or cancelUpdate(). A row deleted since
// the set was opened counts as free, unless it is `held`.
//
// False when another workspace or program holds any of the rows: nothing is
// held then. Other engine errors throw db::DbError, holding nothing.
bool lockTestAndHold(db::Recordset& rows, db::Bookmark held);

// Why a row could not be taken or written: `lockedMessage` when another
// workspace or program holds it, else what reportEngineError says of the
// error (`text`, with the file's trouble on a line of its own).
//
//     } catch (const db::DbError& error) {
//         reportRowError(error, kLocked, "The employee could not be deleted.");
//     }
void reportRowError(const db::DbError& error, const QString& lockedMessage,
                    const QString& text = QString());

// Holds the current row of `rows` for an edit, unless it is held already:
// when an edit begins, or again after a save that failed and was rolled back
// (which let go of the locks of its writes), so that the edit stays open with
// the entries as typed. False when the row could not be taken, after saying
// why (reportRowError with `text`); the row is then not held. `probe`, if
// given, names the write probe point just before the lock is taken.
bool editAgain(db::Recordset& rows, const QString& lockedMessage, const QString& text = QString(),
               const char* probe = nullptr);

// After a save of an edit that failed and was rolled back: says so, the
// window's message `failedText` with why (reportEngineError), and holds the
// edited row again (editAgain). True when the edit stays open with the
// entries as typed; false when another program took the row meanwhile or
// the row could not be held (said why): the window then ends the edit as
// Cancel does.
//
//     } catch (const db::DbError& error) {
//         if (!keepEditAfterFailedSave(error, kSaveFailed, m_rows, kLocked)) {
//             m_edit.ended();
//             showStored();
//         }
//         return false;
//     }
bool keepEditAfterFailedSave(const db::DbError& error, const QString& failedText,
                             db::Recordset& rows, const QString& lockedMessage,
                             const char* probe = nullptr);
