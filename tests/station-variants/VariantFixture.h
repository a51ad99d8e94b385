#pragma once

#include "VariantSeed.h"
#include "tests/support/station/StationTestBase.h"

namespace varianttest {

// A packaging or assembly station on a fresh seeded database (station
// number 1), with scripted dialogs that fail the test when something
// unscripted shows. Open punches that the start-up check should not list
// are added after startMain.
class VariantTest : public support::StationTestBase {
protected:
    std::vector<support::SeedRow> seed() const override { return variantSeed(); }

    // Scripts the confirmation of a punch out whose punch-in an automatic
    // clock-out at another window cleared meanwhile: Ok is refused with its
    // message and the window stays open until Cancel.
    void expectPunchOutRefused();
};

using support::expectCleanExit;
using support::pumpUntil;
using support::startStationPeer;

}  // namespace varianttest
