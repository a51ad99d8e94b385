/*
 * Writes one administrator punch pair: a Clock In row and then a Clock Out row appended to
 * PUNCHES, followed by one CUTS row per material line, all stamped with the pair's end time and
 * station. Everything runs inside a single mainWorkspace transaction that commits only after the
 * last row is stored. Between steps the optional probe is called with a point name, so a test can
 * stop the write partway.
 */
#include "supervisor/punches/AdminPunchPair.h"

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace supervisor {

namespace {

// Only the clock-out row carries firsts, seconds and the "AdministratorMod" description; the
// clock-in row leaves them unset. Both rows are stored cleared, as supervisor punches, not
// autologged, with all four trouble flags off.
void addPunchRow(db::Recordset& punches, const AdminPunchPair& pair, bool clockOut) {
    punches.addNew();
    punches.setField("FEMPLOYEE", db::Value(pair.employeeId));
    punches.setField("FJOB", db::Value(pair.job));
    if (clockOut) {
        punches.setField("FAITEMS", db::Value::fromLong(pair.firsts));
        punches.setField("FBITEMS", db::Value::fromLong(pair.seconds));
        punches.setField("FJOBBABBLE", db::Value("AdministratorMod"));
    }
    punches.setField("FINOUT", db::Value(clockOut ? "Clock Out" : "Clock In"));
    punches.setField("FTIME", db::Value::fromDate(clockOut ? pair.end : pair.start));
    for (const char* trouble : {"FTROUBLE1", "FTROUBLE2", "FTROUBLE3", "FTROUBLE4"})
        punches.setField(trouble, db::Value::fromBool(false));
    punches.setField("FSTATION", db::Value::fromInteger(pair.station));
    punches.setField("FSTATIONTYPE", db::Value(stationTypeText(pair.stationType)));
    punches.setField("FCLEARED", db::Value::fromBool(true));
    punches.setField("FSUPERVISOR", db::Value::fromBool(true));
    punches.setField("FAUTOLOG", db::Value::fromBool(false));
    punches.update();
}

}  // namespace

QString stationTypeText(StationType type) {
    switch (type) {
        case StationType::Cutting:
            return QStringLiteral("Cutting");
        case StationType::Packaging:
            return QStringLiteral("Packaging");
        case StationType::Assembly:
            // Assembly falls through to the final return, as does any value outside the
            // enumeration, so every call yields one of the three texts.
            break;
    }
    return QStringLiteral("Assembly");
}

void writeAdminPunchPair(const AdminPunchPair& pair, const PairWriteProbe& probe) {
    // When no probe was given, the probe is simply never called.
    const auto reached = [&probe](const char* point) {
        if (probe) probe(point);
    };
    db::Transaction transaction(mainWorkspace);
    db::Recordset punches = mainDb.openRecordset("PUNCHES", db::RecordsetType::AppendOnly);
    // Clock In is appended before Clock Out, so the two rows are added in that order.
    addPunchRow(punches, pair, false);
    addPunchRow(punches, pair, true);
    punches.close();
    reached("punches");
    // CUTS is opened only when there are material lines; for Assembly or Packaging pairs without
    // lines, only the two punch rows are written.
    if (!pair.lines.empty()) {
        db::Recordset cuts = mainDb.openRecordset("CUTS", db::RecordsetType::AppendOnly);
        for (const MaterialLine& line : pair.lines) {
            addCutRow(cuts, line, pair.employeeId, pair.job, db::Value::fromDate(pair.end),
                      pair.station);
            reached("cut");
        }
        cuts.close();
    }
    // Nothing is committed until both punch rows and every cut row have been stored.
    transaction.commit();
}

}  // namespace supervisor
