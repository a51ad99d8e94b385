#pragma once

#include <vector>

#include "tests/support/CoreFixtures.h"

// The rows every packaging and assembly test starts from.
namespace varianttest {

// Active employees E1 "Adams, Ann", E2 "Baker, Bob", E3 "Cole, Cy".
// Job J100: splits a (FPRI 1) and b (FPRI 2), 1000 still to make each, item
// INV1 (stock 0, used 0; bill of materials Denim). Job J200: one split of
// item INV2, which has no inventory row. Work descriptions "Packed" and
// "Assembled".
std::vector<support::SeedRow> variantSeed();

}  // namespace varianttest
