#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

namespace db {
class Recordset;
}

namespace station {

class StationHost;

// Sets a station program's own fields on an automatic clock-out row (the
// packaging station's FBITEMS), after the common ones.
using AutoClockOutFields = std::function<void(db::Recordset& row)>;

// Adds the automatic clock-out row for an open punch to `punches`, a
// PUNCHES record set open for appending.
void addAutomaticClockOut(db::Recordset& punches, const QString& employee, const QString& job,
                          const QString& stationType, const QDateTime& now,
                          const AutoClockOutFields& extraFields = {});

// Clears every punch of `open` (a dynaset over PUNCHES with FEMPLOYEE, FJOB
// and FCLEARED) that is still open and adds its automatic clock-out at the
// wall clock's time, all in one transaction of mainWorkspace. False after an
// engine failure, when nothing stays written. `probe` names the point after
// each row where tests may stop the write.
bool clockOutOpenPunches(db::Recordset& open, const QString& stationType,
                         const AutoClockOutFields& extraFields, const char* probe = nullptr);

// The clocked-in check of a station program at start-up (closing false) and
// before exit (closing true): lists the open punches of this station and
// type, asks for the supervisor password unless an administrator is logged
// in, and offers to clock them all out in one transaction. False refuses the
// exit (a cancelled password or a failed clock-out). Punches that cannot be
// read are reported; an exit then goes on, as nobody can be clocked out.
bool checkClockedInAt(StationHost& host, bool closing, const QString& stationType,
                      const AutoClockOutFields& extraFields = {});

}  // namespace station
