#include "station-variants/assembly/AssemblyPunch.h"

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "station/WriteProbe.h"

namespace assembly {

namespace {

// Clears the oldest open punch-in that this clock-out closes; false when
// there is none.
bool clearOpenPunchIn(const AssemblyPunch& punch) {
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

void addPunchRow(db::Recordset& punches, const AssemblyPunch& punch, bool clockOut) {
    punches.addNew();
    punches.setField("FSTATIONTYPE", db::Value(punch.stationtype));
    punches.setField("FSTATION", db::Value::fromInteger(punch.stationnum));
    punches.setField("FJOB", db::Value(punch.job));
    // Whole units, a half rounded to even, as at the other stations.
    if (clockOut)
        punches.setField("FAITEMS",
                         db::Value::fromDouble(punch.units).convertTo(db::FieldType::Long));
    punches.setField("FCLEARED", db::Value::fromBool(clockOut));
    if (clockOut) {
        punches.setField("FJOBBABBLE", db::Value(punch.description));
        punches.setField("FTROUBLE1", db::Value::fromBool(punch.prob1));
        punches.setField("FTROUBLE2", db::Value::fromBool(punch.prob2));
        punches.setField("FTROUBLE3", db::Value::fromBool(punch.prob3));
        punches.setField("FTROUBLE4", db::Value::fromBool(punch.prob4));
    }
    punches.setField("FEMPLOYEE", db::Value(punch.employeeId));
    punches.setField("FINOUT", db::Value(punch.punch));
    punches.setField("FTIME", db::Value::fromDateTime(punch.punchtime));
    punches.setField("FSUPERVISOR", db::Value::fromBool(punch.supervisor));
    punches.update();
}

}  // namespace

SaveResult saveAssemblyPunch(const AssemblyPunch& punch) {
    const bool clockOut = punch.punch == QLatin1String("Clock Out");
    db::Recordset punches;
    try {
        punches = mainDb.openRecordset("PUNCHES", db::RecordsetType::AppendOnly);
        mainWorkspace.beginTrans();
    } catch (const db::DbError&) {
        if (punches.isOpen()) punches.close();
        return SaveResult::Failed;
    }
    try {
        if (clockOut && !clearOpenPunchIn(punch)) {
            mainWorkspace.rollback();
            punches.close();
            return SaveResult::NoOpenPunchIn;
        }
        addPunchRow(punches, punch, clockOut);
        station::writeProbe("assembly.punch");
        mainWorkspace.commitTrans();
        punches.close();
        return SaveResult::Saved;
    } catch (const db::DbError&) {
        try {
            mainWorkspace.rollback();
        } catch (const db::DbError&) {
        }
        punches.close();
        return SaveResult::Failed;
    }
}

}  // namespace assembly
