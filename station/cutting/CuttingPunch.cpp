#include "station/cutting/CuttingPunch.h"

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "station/WriteProbe.h"

namespace cutting {

namespace {

// Clears the oldest open punch-in that this clock-out closes; false when
// there is none.
bool clearOpenPunchIn(const CuttingPunch& punch) {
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

void addPunchRow(const CuttingPunch& punch, bool clockOut) {
    db::Recordset punches = mainDb.openRecordset("PUNCHES", db::RecordsetType::AppendOnly);
    punches.addNew();
    punches.setField("FSTATIONTYPE", db::Value(punch.stationtype));
    punches.setField("FSTATION", db::Value::fromInteger(punch.stationnum));
    punches.setField("FJOB", db::Value(punch.job));
    // Whole units, a half rounded to even.
    if (clockOut)
        punches.setField("FAITEMS",
                         db::Value::fromDouble(punch.units).convertTo(db::FieldType::Long));
    punches.setField("FCLEARED", db::Value::fromBool(clockOut));
    if (clockOut) punches.setField("FJOBBABBLE", db::Value(punch.description));
    punches.setField("FEMPLOYEE", db::Value(punch.employeeId));
    punches.setField("FINOUT", db::Value(punch.punch));
    punches.setField("FTIME", db::Value::fromDateTime(punch.punchtime));
    punches.setField("FSUPERVISOR", db::Value::fromBool(punch.supervisor));
    punches.update();
    punches.close();
}

void addCutRows(const CuttingPunch& punch) {
    db::Recordset cuts = mainDb.openRecordset("CUTS", db::RecordsetType::AppendOnly);
    for (const MaterialLine& line : punch.lines) {
        // The placeholder names no material: nothing to record or price.
        if (line.material == kNoMaterialPlaceholder) continue;
        cuts.addNew();
        cuts.setField("FMATERIAL", db::Value(line.material));
        cuts.setField("FIN_PLY", db::Value::fromSingle(line.inchesPerPly));
        cuts.setField("FUN_PLY", db::Value::fromSingle(line.unitsPerPly));
        cuts.setField("FTOT_PLY", db::Value::fromSingle(line.totalPly));
        cuts.setField("FTOT_UNITS", db::Value::fromSingle(line.totalUnits));
        cuts.setField("FEMPLOYEE", db::Value(punch.employeeId));
        cuts.setField("FJOB", db::Value(punch.job));
        cuts.setField("FTIME", db::Value::fromDateTime(punch.punchtime));
        cuts.setField("FSTATION", db::Value::fromLong(punch.stationnum));
        cuts.update();
        station::writeProbe("confirm.cut");
    }
    cuts.close();
}

}  // namespace

SaveResult saveCuttingPunch(const CuttingPunch& punch) {
    const bool clockOut = punch.punch == QLatin1String("Clock Out");
    try {
        mainWorkspace.beginTrans();
    } catch (const db::DbError&) {
        return SaveResult::Failed;
    }
    try {
        if (clockOut && !clearOpenPunchIn(punch)) {
            mainWorkspace.rollback();
            return SaveResult::NoOpenPunchIn;
        }
        addPunchRow(punch, clockOut);
        station::writeProbe("confirm.punch");
        if (clockOut) addCutRows(punch);
        mainWorkspace.commitTrans();
        return SaveResult::Saved;
    } catch (const db::DbError&) {
        try {
            mainWorkspace.rollback();
        } catch (const db::DbError&) {
        }
        return SaveResult::Failed;
    }
}

}  // namespace cutting
