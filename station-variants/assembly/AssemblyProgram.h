#pragma once

#include "station/StationProgram.h"

namespace assembly {

// The assembly station's parts of the station body.
class AssemblyProgram : public station::StationProgram {
public:
    QString stationType() const override;
    bool checkClockedIn(station::StationHost& host, bool closing) override;
    station::PunchWindow* createPunchWindow(station::StationHost& host) override;
};

}  // namespace assembly
