#pragma once

#include <vector>

#include <QString>

#include "tests/support/TestDatabase.h"

namespace support {

// The rows every station test starts from. Active employees E1 "Adams, Ann", E2 "Baker, Bob", E4
// "Dunn, Dora"; E3 "Cole, Cy" is inactive. Jobs: J100 (unfinished, item INV1, whose bill of
// materials lists Denim, Lining and Thread), J200 (unfinished, item INV2 without bill of
// materials), J300 (finished), J400 (two unfinished splits). Work descriptions "Cut panels" and
// "Sew O'Hara's order".
std::vector<SeedRow> stationSeed();

// The employee list entry of a seeded employee.
QString entry(const QString& name, const QString& id);

}  // namespace support
