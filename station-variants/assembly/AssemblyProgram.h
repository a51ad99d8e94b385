#pragma once

#include "station/StationProgram.h"

namespace assembly {

// The assembly station's parts of the station body.
class AssemblyProgram : public StationProgram {
public:
    QString stationType() const override;
    bool checkClockedIn(MainForm& main, bool closing) override;
    PunchWindow* createPunchWindow(MainForm& main) override;
};

// The clocked-in check of the assembly station.
bool checkClockedIn(MainForm& main, bool closing);

}  // namespace assembly
