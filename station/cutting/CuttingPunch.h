#pragma once

#include <vector>

#include "core/MaterialLines.h"
#include "station/PunchRecord.h"

namespace cutting {

// A confirmed cutting punch, as it is written.
struct CuttingPunch : station::PunchRecord {
    std::vector<MaterialLine> lines;  // Clock Out only
};

using station::SaveResult;

// Writes the punch in one transaction of mainWorkspace. A clock-out clears
// the oldest matching open punch-in, adds its cleared "Clock Out" row and one
// CUTS row per material line; the placeholder line of a job without
// bill-of-materials rows gets no CUTS row. The punch-in is looked up inside
// the transaction, so a clock-out that another station got in first is
// refused. On any failure nothing stays written.
SaveResult saveCuttingPunch(const CuttingPunch& punch);

}  // namespace cutting
