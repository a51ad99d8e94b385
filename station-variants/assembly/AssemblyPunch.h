#pragma once

#include <QString>

#include "station/PunchRecord.h"

namespace assembly {

inline const QString kStationType = QStringLiteral("Assembly");

// A confirmed assembly punch, as it is written.
struct AssemblyPunch : station::PunchRecord {
    bool prob1 = false;  // "Bad Cuts"
    bool prob2 = false;  // "Missing Cuts"
    bool prob3 = false;  // "Machine Trouble"
    bool prob4 = false;  // "Bad Fabric"
};

using station::SaveResult;

// Writes the punch in one transaction of mainWorkspace. A clock-out clears
// the oldest matching open punch-in and adds its cleared "Clock Out" row with
// the units, the description and the four problem flags (FTROUBLE1 to
// FTROUBLE4). On any failure nothing stays written.
SaveResult saveAssemblyPunch(const AssemblyPunch& punch);

}  // namespace assembly
