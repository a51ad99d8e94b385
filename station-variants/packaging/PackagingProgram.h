#pragma once

#include "station/StationProgram.h"

namespace packaging {

// The packaging station's parts of the station body. Its automatic
// clock-outs also carry no second cuts (FBITEMS 0).
class PackagingProgram : public station::StationProgram {
public:
    QString stationType() const override;
    bool checkClockedIn(station::StationHost& host, bool closing) override;
    station::PunchWindow* createPunchWindow(station::StationHost& host) override;
};

}  // namespace packaging
