#include "station-variants/packaging/PackagingPunch.h"

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace packaging {

namespace {

double numberOr0(const db::Value& value) {
    return nullToDefault(value, db::Value::fromDouble(0)).toDouble();
}

// Applies the draw-down to the job's splits and its inventory item. Runs
// inside the punch's transaction: every row it edits stays locked until the
// transaction ends, and a row another user holds throws kErrRowLocked.
void drawDownJob(const QString& job, double units) {
    db::Recordset splits = mainDb.openRecordset(
        "SELECT FREM, FINVNO, FFINISH FROM INFO WHERE FNUMBER = ? ORDER BY FPRI",
        db::RecordsetType::Dynaset, {db::Value(job)});
    if (splits.eof()) {
        splits.close();
        return;
    }
    const db::Value item = splits.field("FINVNO");
    db::Recordset inventory;
    bool hasInventory = false;
    if (!item.isNull()) {
        inventory = mainDb.openRecordset("SELECT FITEMS, FUSED FROM INVENTORY WHERE FINVID = ?",
                                         db::RecordsetType::Dynaset, {item});
        hasInventory = !inventory.eof();
    }

    std::vector<SplitState> before;
    for (; !splits.eof(); splits.moveNext()) {
        SplitState state;
        state.rem = numberOr0(splits.field("FREM"));
        state.finished =
            nullToDefault(splits.field("FFINISH"), db::Value::fromBool(false)).toBool();
        before.push_back(state);
    }
    const DrawDown result = computeDrawDown(before, units);

    splits.moveFirst();
    for (size_t i = 0; i < result.splits.size() && !splits.eof(); ++i, splits.moveNext()) {
        if (!result.changed[i]) continue;
        splits.edit();
        splits.setField("FREM", db::Value::fromDouble(result.splits[i].rem));
        if (result.splits[i].finished && !before[i].finished)
            splits.setField("FFINISH", db::Value::fromBool(true));
        splits.update();
        writeProbe("packaging.split");
    }
    splits.close();

    if (hasInventory) {
        inventory.edit();
        inventory.setField("FITEMS", db::Value::fromDouble(numberOr0(inventory.field("FITEMS")) +
                                                           result.itemsAdded));
        inventory.setField(
            "FUSED", db::Value::fromDouble(numberOr0(inventory.field("FUSED")) + result.usedAdded));
        inventory.update();
    }
    if (inventory.isOpen()) inventory.close();
}

}  // namespace

DrawDown computeDrawDown(const std::vector<SplitState>& splits, double units) {
    DrawDown result;
    result.splits = splits;
    result.changed.assign(splits.size(), false);
    if (splits.empty()) return result;

    double remainder = units;
    for (size_t i = 0; i < splits.size(); ++i) {
        SplitState& split = result.splits[i];
        if (split.finished) continue;
        result.changed[i] = true;
        if (split.rem >= remainder) {
            split.rem -= remainder;
            if (split.rem == 0) split.finished = true;
            result.usedAdded += remainder;
            result.itemsAdded += remainder;
            remainder = 0;
            break;
        }
        // The split takes what it still needs and is closed, whether or not
        // the job has an inventory item to receive it.
        result.usedAdded += split.rem;
        result.itemsAdded += split.rem;
        remainder -= split.rem;
        split.rem = 0;
        split.finished = true;
    }
    // What no open split needs goes into stock without counting as used.
    result.itemsAdded += remainder;
    return result;
}

SaveResult savePackagingPunch(const PackagingPunch& punch) {
    const auto seconds = [&punch](db::Recordset& row) {
        row.setField("FBITEMS", station::storedCount(punch.seconds));
    };
    return station::savePunch(punch,
                              {.fields = seconds,
                               .writes =
                                   [&punch] {
                                       // What the punch row stores is what leaves the splits.
                                       drawDownJob(punch.job,
                                                   station::storedCount(punch.units).toDouble());
                                   }},
                              "packaging.punch");
}

}  // namespace packaging
