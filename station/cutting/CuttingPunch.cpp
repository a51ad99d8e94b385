#include "station/cutting/CuttingPunch.h"

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/Recordset.h"

namespace cutting {

namespace {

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
        writeProbe("confirm.cut");
    }
    cuts.close();
}

}  // namespace

SaveResult saveCuttingPunch(const CuttingPunch& punch) {
    return station::savePunch(punch, {.fields = {}, .writes = [&punch] { addCutRows(punch); }},
                              "confirm.punch");
}

}  // namespace cutting
