#pragma once

#include "station/StationProgram.h"

namespace packaging {

// The packaging station's parts of the station body.
class PackagingProgram : public StationProgram {
public:
    QString stationType() const override;
    bool checkClockedIn(MainForm& main, bool closing) override;
    PunchWindow* createPunchWindow(MainForm& main) override;
};

// The clocked-in check of the packaging station: its automatic clock-outs
// also carry no second cuts (FBITEMS 0).
bool checkClockedIn(MainForm& main, bool closing);

}  // namespace packaging
