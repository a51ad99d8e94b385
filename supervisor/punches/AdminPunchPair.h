#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "core/MaterialLines.h"
#include "platform/db/Value.h"

namespace supervisor {

// The station type a punch pair is recorded for.
enum class StationType { Assembly, Cutting, Packaging };

// "Assembly", "Cutting" or "Packaging", as FSTATIONTYPE holds it.
QString stationTypeText(StationType type);

// A punch pair the administrator records for an employee: a "Clock In" and a
// "Clock Out" row, both cleared and marked as supervisor punches, with the
// material use of the work for Cutting.
struct AdminPunchPair {
    QString employeeId;
    QString job;
    db::Date start;  // the "Clock In"
    db::Date end;    // the "Clock Out", and the time of its CUTS rows
    std::int16_t firsts = 0;
    std::int16_t seconds = 0;  // stored as given; 0 but for Packaging
    StationType stationType = StationType::Assembly;
    std::int16_t station = 0;
    std::vector<MaterialLine> lines;  // one CUTS row each, in order
};

// Called with "punches" once both punch rows are stored and with "cut" after
// each CUTS row, inside the transaction: where a test may stop the write.
using PairWriteProbe = std::function<void(const char* point)>;

// Writes the pair and its CUTS rows in one transaction of mainWorkspace, so
// that a Clock In is never stored without its Clock Out or with only some
// of its material rows. Throws db::DbError after rolling everything back.
void writeAdminPunchPair(const AdminPunchPair& pair, const PairWriteProbe& probe = {});

}  // namespace supervisor
