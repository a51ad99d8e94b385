#pragma once

#include <QString>

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace supervisor {

// The choice made in the punch selection window "PuneditSel": the punches of
// one job, or those strictly between two instants. The program keeps one
// choice (punchSelection()), which outlives the window: the punch editor
// reads it at load and again at each reload. Each confirmed choice replaces
// it; a cancelled one leaves it as it was.
struct PunchSelection {
    db::Date start;    // midnight at the start of the first day; itself outside the range
    db::Date enddate;  // midnight at the start of the day that ends the range; outside it
    QString job;       // the chosen job number; empty when a date range was chosen
};

// The program's one choice.
PunchSelection& punchSelection();

// How many punches the choice holds: open and cleared, of any employee.
long long countPunches(const PunchSelection& selection);

// The sort keys of the punch list; None keeps the order the punches were
// written in.
enum class PunchOrder { None, Employee, Job, Station, Time, Firsts };

// The punch list of the editor: the cleared punches of the choice whose
// employee is in EMPLOY, with the punch's row id ("punch") first, then
// FNAME, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FTROUBLE1 to FTROUBLE4,
// FJOBBABBLE, FSTATION and FSTATIONTYPE. Ties keep the written order.
db::Recordset punchList(const PunchSelection& selection, PunchOrder order);

// A punch's row id as the engine hands it out and takes it back.
qint64 rowIdOf(const db::Value& value);
db::Value rowIdValue(qint64 punch);

// One punch by its row id, with the fields of the list but the description;
// no row when it is gone.
db::Recordset punchByRowId(qint64 punch);

}  // namespace supervisor
