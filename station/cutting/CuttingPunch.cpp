/*
 * Writes a cutting punch through station::savePunch with no extra fields. Its extra writes add one
 * CUTS row per material line, skipping the placeholder line; "confirm.punch" and "confirm.cut" are
 * labels passed on as write probes.
 */
#include "station/cutting/CuttingPunch.h"

#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/Recordset.h"

namespace cutting {

namespace {

void addCutRows(const CuttingPunch& punch) {
    // A single append-only recordset serves every line and is closed after the loop.
    db::Recordset cuts = mainDb.openRecordset("CUTS", db::RecordsetType::AppendOnly);
    for (const MaterialLine& line : punch.lines) {
        // The placeholder names no material: nothing to record or price.
        if (line.material == kNoMaterialPlaceholder) continue;
        addCutRow(cuts, line, punch.employeeId, punch.job, db::Value::fromDateTime(punch.punchtime),
                  punch.stationnum);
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
