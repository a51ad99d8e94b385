#include "station/ClockedInCheck.h"

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "station/FrmPass.h"
#include "station/PunchEntry.h"
#include "station/StationHost.h"

namespace station {

void addAutomaticClockOut(db::Recordset& punches, const QString& employee, const QString& job,
                          const QString& stationType, const QDateTime& now,
                          const AutoClockOutFields& extraFields) {
    punches.addNew();
    punches.setField("FAUTOLOG", db::Value::fromBool(true));
    punches.setField("FEMPLOYEE", db::Value(employee));
    punches.setField("FJOB", db::Value(job));
    punches.setField("FJOBBABBLE", db::Value("Autolog"));
    punches.setField("FTIME", db::Value::fromDateTime(now));
    punches.setField("FSTATION", db::Value::fromInteger(stationNumber));
    punches.setField("FSTATIONTYPE", db::Value(stationType));
    punches.setField("FAITEMS", db::Value::fromLong(0));
    punches.setField("FINOUT", db::Value(punchText(PunchDirection::Out)));
    punches.setField("FCLEARED", db::Value::fromBool(true));
    if (extraFields) extraFields(punches);
    punches.update();
}

bool clockOutOpenPunches(db::Recordset& open, const QString& stationType,
                         const AutoClockOutFields& extraFields, const char* probe) {
    try {
        db::Recordset punches = mainDb.openRecordset("PUNCHES", db::RecordsetType::AppendOnly);
        db::Transaction transaction(mainWorkspace);
        for (open.moveFirst(); !open.eof(); open.moveNext()) {
            // A punch that another station cleared since the list was read
            // already has its clock-out.
            if (open.field("FCLEARED").toBool()) continue;
            open.edit();
            open.setField("FCLEARED", db::Value::fromBool(true));
            open.update();
            addAutomaticClockOut(punches, open.field("FEMPLOYEE").toString(),
                                 open.field("FJOB").toString(), stationType, ui::now(),
                                 extraFields);
            if (probe) writeProbe(probe);
        }
        transaction.commit();
        return true;
    } catch (const db::DbError&) {
        // Nothing stays written; the caller says that the clock-out failed.
        return false;
    }
}

namespace {

// After the punches could not be read: at exit the program ends all the same
// (true), since nobody can be clocked out of punches that cannot be read
// and the program must not be kept from ending; at start-up the punch
// window opens as after any failed check.
bool punchesUnreadable(const db::DbError& error, bool closing) {
    reportEngineError(error, closing ? "The employees clocked in at this station cannot be read; "
                                       "the program ends without clocking anyone out."
                                     : "The employees clocked in at this station cannot be read.");
    return closing;
}

}  // namespace

bool checkClockedInAt(StationHost& host, bool closing, const QString& stationType,
                      const AutoClockOutFields& extraFields) {
    db::Recordset open;
    bool anyOpen = false;
    try {
        open = mainDb.openRecordset(
            "SELECT FEMPLOYEE, FJOB, FCLEARED FROM PUNCHES WHERE FCLEARED = ? AND FSTATION = ? "
            "AND FSTATIONTYPE = ? ORDER BY FEMPLOYEE",
            db::RecordsetType::Dynaset,
            {db::Value::fromBool(false), db::Value::fromInteger(stationNumber),
             db::Value(stationType)});
        anyOpen = !open.eof();
    } catch (const db::DbError& error) {
        // An exit still needs the supervisor password.
        if (closing && !host.adminLoggedIn() && FrmPass::ask(host, closing)) return false;
        return punchesUnreadable(error, closing);
    }

    if (!host.adminLoggedIn() && (anyOpen || closing)) {
        if (FrmPass::ask(host, closing)) return false;
    }
    if (!anyOpen) {
        open.close();
        return true;
    }

    QString text = "The following employee(s) is already clocked in.";
    try {
        // The rows are read again here: one may have gone since the list was opened.
        for (open.moveFirst(); !open.eof(); open.moveNext())
            text += "\r" + open.field("FEMPLOYEE").toString();
    } catch (const db::DbError& error) {
        // Read a moment ago: a row changed elsewhere, not a table that
        // cannot be read. The exit waits for another try.
        reportEngineError(error);
        return false;
    }
    text += "\rDo you wish to clock them out?";
    if (ui::msgBox(text, ui::Buttons::YesNo) != ui::Answer::Yes) {
        open.close();
        return true;
    }

    const bool saved = clockOutOpenPunches(open, stationType, extraFields, "clockedInCheck.row");
    open.close();
    if (!saved) {
        ui::msgBox(
            "The employee(s) were unable to be clocked out.\rThey will need to be clocked out "
            "manually.");
        return false;
    }
    return true;
}

}  // namespace station
