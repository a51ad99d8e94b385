/*
 * Plugs the packaging station into the shared station program: its station type, its clocked-in
 * check at start-up and exit, and its punch window.
 */
#include "station-variants/packaging/PackagingProgram.h"

#include "platform/db/Recordset.h"
#include "station-variants/packaging/PackagingPunch.h"
#include "station-variants/packaging/PackagingPunchin.h"
#include "station/ClockedInCheck.h"

namespace packaging {

QString PackagingProgram::stationType() const { return kStationType; }

bool PackagingProgram::checkClockedIn(station::StationHost& host, bool closing) {
    // Automatic clock-outs written by this check store 0 second cuts in FBITEMS.
    return station::checkClockedInAt(host, closing, kStationType, [](db::Recordset& row) {
        row.setField("FBITEMS", db::Value::fromLong(0));
    });
}

station::PunchWindow* PackagingProgram::createPunchWindow(station::StationHost& host) {
    return new PackagingPunchin(host);
}

}  // namespace packaging
