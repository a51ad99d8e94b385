#pragma once

#include "station/StationProgram.h"

namespace cutting {

inline const QString kStationType = QStringLiteral("Cutting");

// The cutting station's parts of the station body.
class CuttingProgram : public StationProgram {
public:
    QString stationType() const override { return kStationType; }
    bool checkClockedIn(MainForm& main, bool closing) override;
    PunchWindow* createPunchWindow(MainForm& main) override;
};

// The clocked-in check of the cutting station.
bool checkClockedIn(MainForm& main, bool closing);

}  // namespace cutting
