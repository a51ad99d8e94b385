#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "station/PunchEntry.h"

namespace db {
class Recordset;
}

namespace station {

// A confirmed punch, as every station writes it: the confirmation's inputs
// and the employee id taken from the employee list entry.
struct PunchRecord : PunchEntry {
    QString employeeId;
};

// A count as its whole-number field of a punch (FAITEMS, FBITEMS) keeps it:
// a fraction rounded to the nearest whole number, a half to the even one.
// Throws db::DbError beyond the field's range.
db::Value storedCount(double count);

enum class SaveResult {
    Saved,
    NoOpenPunchIn,  // a clock-out whose punch-in is no longer open
    Failed,         // an engine failure; nothing was written
};

// A station's own part of a clock-out: its fields on the punch row, and the
// writes that go with it (material-use lines, the draw-down).
struct ClockOutExtras {
    std::function<void(db::Recordset& row)> fields;
    std::function<void()> writes;
};

// Writes the punch in one transaction of mainWorkspace. A clock-out clears
// the oldest matching open punch-in, adds its cleared "Clock Out" row and
// runs the station's own writes. The punch-in is looked up inside the
// transaction, so a clock-out that another station got in first is refused.
// On any failure nothing stays written. `probe` names the point, after the
// punch row, where tests may stop the write.
SaveResult savePunch(const PunchRecord& punch, const ClockOutExtras& extras, const char* probe);

// The engine error of the last savePunch that failed (empty after a save
// that did not fail), for the confirmation's message.
const std::optional<db::DbError>& lastSaveFailure();

}  // namespace station
