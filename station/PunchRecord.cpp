/*
 * Writes a confirmed punch to PUNCHES inside one transaction of mainWorkspace, and keeps the
 * engine error of a failed save for display. savePunch opens the table and starts the transaction.
 * For a clock-out it first clears the matching open punch-in. It then adds the new row, runs the
 * station's own fields and writes, and commits. A thrown db::DbError is caught and stored in a
 * file-level optional that lastSaveFailure returns.
 */
#include "station/PunchRecord.h"

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace station {

namespace {

// Clears the oldest open punch-in that this clock-out closes; false when
// there is none.
bool clearOpenPunchIn(const PunchRecord& punch) {
    // The query matches uncleared rows with the same employee, job, station and station type,
    // ordered by time, so the first row is the oldest one and the only one cleared.
    db::Recordset open = mainDb.openRecordset(
        "SELECT FCLEARED FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED = ? AND FJOB = ? "
        "AND FSTATION = ? AND FSTATIONTYPE = ? ORDER BY FTIME",
        db::RecordsetType::Dynaset,
        {db::Value(punch.employeeId), db::Value::fromBool(false), db::Value(punch.job),
         db::Value::fromInteger(punch.stationnum), db::Value(punch.stationtype)});
    if (open.eof()) {
        open.close();
        return false;
    }
    open.edit();
    open.setField("FCLEARED", db::Value::fromBool(true));
    open.update();
    open.close();
    return true;
}

void addPunchRow(db::Recordset& punches, const PunchRecord& punch, const ClockOutExtras& extras) {
    const bool clockOut = punch.clockOut();
    punches.addNew();
    punches.setField("FSTATIONTYPE", db::Value(punch.stationtype));
    punches.setField("FSTATION", db::Value::fromInteger(punch.stationnum));
    punches.setField("FJOB", db::Value(punch.job));
    // A clock-out row is stored already cleared. A clock-in row stays uncleared, and
    // clearOpenPunchIn later looks for exactly that state.
    punches.setField("FCLEARED", db::Value::fromBool(clockOut));
    if (clockOut) {
        punches.setField("FAITEMS", storedCount(punch.units));
        punches.setField("FJOBBABBLE", db::Value(punch.description));
        // The station's fields run only for clock-outs, after the common fields, and only when
        // they are set.
        if (extras.fields) extras.fields(punches);
    }
    punches.setField("FEMPLOYEE", db::Value(punch.employeeId));
    punches.setField("FINOUT", db::Value(punchText(punch.punch)));
    punches.setField("FTIME", db::Value::fromDateTime(punch.punchtime));
    punches.setField("FSUPERVISOR", db::Value::fromBool(punch.supervisor));
    punches.update();
}

}  // namespace

db::Value storedCount(double count) {
    return db::Value::fromDouble(count).convertTo(db::FieldType::Long);
}

namespace {
std::optional<db::DbError> g_saveFailure;
}  // namespace

const std::optional<db::DbError>& lastSaveFailure() { return g_saveFailure; }

SaveResult savePunch(const PunchRecord& punch, const ClockOutExtras& extras, const char* probe) {
    // The failure is reset first so that lastSaveFailure reflects only this call.
    g_saveFailure.reset();
    try {
        db::Recordset punches = mainDb.openRecordset("PUNCHES", db::RecordsetType::AppendOnly);
        db::Transaction transaction(mainWorkspace);
        // A clock-out with no open punch-in returns before any row is added and without a commit.
        if (punch.clockOut() && !clearOpenPunchIn(punch)) return SaveResult::NoOpenPunchIn;
        addPunchRow(punches, punch, extras);
        // The probe sits after the punch row and before the station's writes, so a stop there
        // finds the row added but the writes not yet done.
        writeProbe(probe);
        if (punch.clockOut() && extras.writes) extras.writes();
        transaction.commit();
        return SaveResult::Saved;
    } catch (const db::DbError& error) {
        // Nothing stays written; the confirmation tells the user.
        g_saveFailure = error;
        return SaveResult::Failed;
    }
}

}  // namespace station
