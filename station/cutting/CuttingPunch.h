#pragma once

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>

#include "station/cutting/MaterialLines.h"

namespace cutting {

// A confirmed cutting punch, as it is written.
struct CuttingPunch {
    QString employeeId;
    QString job;
    QString punch;  // "Clock In" or "Clock Out"
    double units = 0;
    QString description;
    bool supervisor = false;
    QDateTime punchtime;
    std::int16_t stationnum = 0;
    QString stationtype;
    std::vector<MaterialLine> lines;  // Clock Out only
};

enum class SaveResult {
    Saved,
    NoOpenPunchIn,  // a clock-out whose punch-in is no longer open
    Failed,         // an engine failure; nothing was written
};

// Writes the punch in one transaction of mainWorkspace. A clock-out clears
// the oldest matching open punch-in, adds its cleared "Clock Out" row and one
// CUTS row per material line; the placeholder line of a job without
// bill-of-materials rows gets no CUTS row. The punch-in is looked up inside
// the transaction, so a clock-out that another station got in first is
// refused. On any failure nothing stays written.
SaveResult saveCuttingPunch(const CuttingPunch& punch);

}  // namespace cutting
