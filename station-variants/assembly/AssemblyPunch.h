#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

namespace assembly {

inline const QString kStationType = QStringLiteral("Assembly");

// A confirmed assembly punch, as it is written.
struct AssemblyPunch {
    QString employeeId;
    QString job;
    QString punch;  // "Clock In" or "Clock Out"
    double units = 0;
    QString description;
    bool prob1 = false;  // "Bad Cuts"
    bool prob2 = false;  // "Missing Cuts"
    bool prob3 = false;  // "Machine Trouble"
    bool prob4 = false;  // "Bad Fabric"
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;
};

enum class SaveResult {
    Saved,
    NoOpenPunchIn,  // a clock-out whose punch-in is no longer open
    Failed,         // an engine failure; nothing was written
};

// Writes the punch in one transaction of mainWorkspace. A clock-out clears
// the oldest matching open punch-in and adds its cleared "Clock Out" row with
// the units, the description and the four problem flags (FTROUBLE1 to
// FTROUBLE4). On any failure nothing stays written.
SaveResult saveAssemblyPunch(const AssemblyPunch& punch);

}  // namespace assembly
