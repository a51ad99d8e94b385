/*
 * Finds whether rows are locked by trying to take each one through the recordset's own edit state.
 * lockTestAndHold tries an edit on every row, ends each at once, and leaves only the held row in
 * edit. reportRowError chooses between the window's message for a locked row and the engine
 * reporter. editAgain and keepEditAfterFailedSave use it to hold a row again after an edit or a
 * failed save.
 */
#include "core/RowLocks.h"

#include "core/EngineError.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

bool lockTestAndHold(db::Recordset& rows, db::Bookmark held) {
    // A pending edit is ended first, so that its lock is let go and the loop's edit and
    // cancelUpdate calls start with no row in edit.
    if (rows.editing()) rows.cancelUpdate();
    try {
        if (rows.recordCount() > 0) {
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                try {
                    rows.edit();
                } catch (const db::DbError& error) {
                    if (error.number() != db::kErrNoCurrentRecord) throw;
                    continue;  // deleted meanwhile: nobody can hold it
                }
                // Ending the edit at once lets go of the lock just taken, so the test holds at
                // most one row at a time.
                rows.cancelUpdate();
            }
        }
        rows.setBookmark(held);
        rows.edit();
    } catch (const db::DbError& error) {
        // A lock conflict on any row, the held one included, gives false; each probed row was
        // already released, so nothing stays held.
        if (error.number() == db::kErrRowLocked) return false;
        throw;
    }
    return true;
}

void reportRowError(const db::DbError& error, const QString& lockedMessage, const QString& text) {
    if (error.number() == db::kErrRowLocked)
        ui::msgBox(lockedMessage);
    else
        reportEngineError(error, text);
}

bool editAgain(db::Recordset& rows, const QString& lockedMessage, const QString& text,
               const char* probe) {
    try {
        if (probe) writeProbe(probe);
        // A row still in edit keeps its lock, so a second edit is not begun.
        if (!rows.editing()) rows.edit();
        return true;
    } catch (const db::DbError& error) {
        reportRowError(error, lockedMessage, text);
    }
    return false;
}

bool keepEditAfterFailedSave(const db::DbError& error, const QString& failedText,
                             db::Recordset& rows, const QString& lockedMessage, const char* probe) {
    reportEngineError(error, failedText);
    return editAgain(rows, lockedMessage, QString(), probe);
}
