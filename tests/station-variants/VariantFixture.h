#pragma once

#include "VariantSeed.h"
#include "tests/station/StationTestBase.h"

namespace varianttest {

// A packaging or assembly station on a fresh seeded database (station
// number 1), with scripted dialogs that fail the test when something
// unscripted shows. Open punches that the start-up check should not list
// are added after startMain.
class VariantTest : public stationtest::StationTestBase {
protected:
    std::vector<coretest::SeedRow> seed() const override { return variantSeed(); }

    // Scripts the confirmation of a punch out whose punch-in an automatic
    // clock-out at another window cleared meanwhile: Ok is refused with its
    // message and the window stays open until Cancel.
    void expectPunchOutRefused();
};

using stationtest::expectCleanExit;
using stationtest::peerPath;
using stationtest::pumpUntil;
using stationtest::startPeer;
using stationtest::waitForWord;

}  // namespace varianttest
