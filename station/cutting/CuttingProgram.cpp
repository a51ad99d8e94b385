/*
 * Supplies the shared station program with the cutting station's clocked-in check and its punch
 * window, both tied to kStationType.
 */
#include "station/cutting/CuttingProgram.h"

#include "station/ClockedInCheck.h"
#include "station/cutting/CuttingPunchin.h"

namespace cutting {

bool CuttingProgram::checkClockedIn(station::StationHost& host, bool closing) {
    return station::checkClockedInAt(host, closing, kStationType);
}

station::PunchWindow* CuttingProgram::createPunchWindow(station::StationHost& host) {
    return new CuttingPunchin(host);
}

}  // namespace cutting
