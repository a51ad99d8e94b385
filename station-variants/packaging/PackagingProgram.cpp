#include "station-variants/packaging/PackagingProgram.h"

#include "platform/db/Recordset.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station-variants/packaging/Punchin.h"
#include "station/ClockedInCheck.h"

namespace packaging {

bool checkClockedIn(MainForm& main, bool closing) {
    return checkClockedInAt(main, closing, kStationType, [](db::Recordset& row) {
        row.setField("FBITEMS", db::Value::fromLong(0));
    });
}

QString PackagingProgram::stationType() const { return kStationType; }

bool PackagingProgram::checkClockedIn(MainForm& main, bool closing) {
    return packaging::checkClockedIn(main, closing);
}

PunchWindow* PackagingProgram::createPunchWindow(MainForm& main) { return new Punchin(main); }

}  // namespace packaging
