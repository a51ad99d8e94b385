/*
 * Plugs the assembly station into the shared station body: its type name, a clocked-in check run
 * against that type, and a new AssemblyPunchin as the punch window on each call.
 */
#include "station-variants/assembly/AssemblyProgram.h"

#include "station-variants/assembly/AssemblyPunch.h"
#include "station-variants/assembly/AssemblyPunchin.h"
#include "station/ClockedInCheck.h"

namespace assembly {

QString AssemblyProgram::stationType() const { return kStationType; }

bool AssemblyProgram::checkClockedIn(station::StationHost& host, bool closing) {
    return station::checkClockedInAt(host, closing, kStationType);
}

station::PunchWindow* AssemblyProgram::createPunchWindow(station::StationHost& host) {
    return new AssemblyPunchin(host);
}

}  // namespace assembly
