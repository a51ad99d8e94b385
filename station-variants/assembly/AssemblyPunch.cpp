/*
 * Saves an assembly punch through the shared station::savePunch. The only additions are the four
 * problem flags, which a callback sets as FTROUBLE1 to FTROUBLE4 on the row being written; there
 * are no extra writes.
 */
#include "station-variants/assembly/AssemblyPunch.h"

#include "platform/db/Recordset.h"

namespace assembly {

SaveResult saveAssemblyPunch(const AssemblyPunch& punch) {
    const auto problems = [&punch](db::Recordset& row) {
        row.setField("FTROUBLE1", db::Value::fromBool(punch.prob1));
        row.setField("FTROUBLE2", db::Value::fromBool(punch.prob2));
        row.setField("FTROUBLE3", db::Value::fromBool(punch.prob3));
        row.setField("FTROUBLE4", db::Value::fromBool(punch.prob4));
    };
    return station::savePunch(punch, {.fields = problems, .writes = {}}, "assembly.punch");
}

}  // namespace assembly
