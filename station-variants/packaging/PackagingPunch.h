#pragma once

#include <vector>

#include <QString>

#include "station/PunchRecord.h"

namespace packaging {

inline const QString kStationType = QStringLiteral("Packaging");

// A confirmed packaging punch, as it is written: `units` are the first cuts.
struct PackagingPunch : station::PunchRecord {
    double seconds = 0;  // second cuts
};

using station::SaveResult;

// One split of a job as the draw-down sees it, in priority order.
struct SplitState {
    double rem = 0;  // a missing remainder counts as 0
    bool finished = false;
};

// What packing `units` first cuts does to a job: its splits' new states and
// what goes into the item's stock (FITEMS) and its used count (FUSED).
struct DrawDown {
    std::vector<SplitState> splits;
    std::vector<bool> changed;  // per split: whether it is written
    double itemsAdded = 0;
    double usedAdded = 0;
};

// Draws the packed first cuts down from the open splits in priority order;
// a split drawn to 0 is closed. First cuts that no open split needs go into
// the stock without counting as used. With no splits nothing is drawn.
DrawDown computeDrawDown(const std::vector<SplitState>& splits, double units);

// Writes the punch in one transaction of mainWorkspace. A clock-out clears
// the oldest matching open punch-in, adds its cleared "Clock Out" row and
// draws the first cuts down from the job's splits into its inventory item.
// The rows are read inside the transaction, so a punch-in that another
// station cleared in the meantime is refused, and a split or item that
// another user holds makes the whole punch fail. On any failure nothing
// stays written.
SaveResult savePackagingPunch(const PackagingPunch& punch);

}  // namespace packaging
