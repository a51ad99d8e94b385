#pragma once

#include "station/StationProgram.h"

namespace cutting {

inline const QString kStationType = QStringLiteral("Cutting");

// The cutting station's parts of the station body.
class CuttingProgram : public station::StationProgram {
public:
    QString stationType() const override { return kStationType; }
    bool checkClockedIn(station::StationHost& host, bool closing) override;
    station::PunchWindow* createPunchWindow(station::StationHost& host) override;
};

}  // namespace cutting
