/*
 * Reads, formats, adds and deletes the BRKDWN lines of one inventory item. The rows have no key,
 * so each line carries its rowid and the values it was listed with. sameLine binds these in the
 * placeholder order of kSameLine, so a re-read or a delete matches only a row still unchanged
 * since it was listed. Adding counts the item's lines and appends a row inside one transaction.
 */
#include "supervisor/inventory/MaterialInstances.h"

#include "core/MainClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

namespace supervisor {

namespace {

// The trailing blank lets a WHERE clause be appended directly.
const char* const kLineFields =
    "SELECT rowid, FMATERIAL, FCOLOR, FQTY, FLENGTH, FORDER FROM BRKDWN ";

// A listed line is the same row only while every value is as listed: the
// engine gives a removed row's id to the next row added.
const char* const kSameLine =
    "WHERE rowid = ? AND FINVID = ? AND IFNULL(FMATERIAL, '') = ? AND IFNULL(FCOLOR, '') = ? "
    "AND IFNULL(FQTY, '') = ? AND IFNULL(FLENGTH, '') = ? AND IFNULL(FORDER, '') = ?";

InstanceLine lineOf(const db::Recordset& rows) {
    // Row ids beyond 32 bits come as Double, exact to 53 bits.
    return {static_cast<qint64>(rows.field(0).toDouble()),
            rows.field(1).toString(),
            rows.field(2).toString(),
            rows.field(3).toString(),
            rows.field(4).toString(),
            rows.field(5).toString()};
}

db::Params sameLine(const QString& invId, const InstanceLine& line) {
    // The values follow the order of the placeholders in kSameLine: rowid, item, then the five
    // listed values.
    return {db::Value::fromDouble(static_cast<double>(line.rowId)),
            db::Value(invId),
            db::Value(line.material),
            db::Value(line.color),
            db::Value(line.quantity),
            db::Value(line.length),
            db::Value(line.order)};
}

}  // namespace

std::vector<InstanceLine> materialInstanceLines(db::Database& database, const QString& invId) {
    db::Recordset rows =
        database.openRecordset(QString(kLineFields) + "WHERE FINVID = ? ORDER BY FMATERIAL, rowid",
                               db::RecordsetType::Snapshot, {db::Value(invId)});
    std::vector<InstanceLine> lines;
    for (; !rows.eof(); rows.moveNext()) lines.push_back(lineOf(rows));
    return lines;
}

QString materialInstanceText(const InstanceLine& line) {
    // Each padText pads the text built so far out to the next column. The material is padded to 50
    // before the quantity, then to 65 before the length, then to 200 before the order.
    return padText(padText(padText(line.material, kInstanceQuantityColumn) + line.quantity,
                           kInstanceLengthColumn) +
                       line.length,
                   kInstanceOrderColumn) +
           line.order;
}

std::optional<InstanceLine> currentMaterialInstance(db::Database& database, const QString& invId,
                                                    const InstanceLine& listed) {
    db::Recordset rows = database.openRecordset(
        QString(kLineFields) + kSameLine, db::RecordsetType::Snapshot, sameLine(invId, listed));
    if (rows.eof()) return std::nullopt;
    return lineOf(rows);
}

int addMaterialInstance(db::Database& database, const QString& invId, const InstanceLine& line) {
    db::Workspace workspace = database.workspace();
    db::Transaction transaction(workspace);
    db::Recordset count = database.openRecordset("SELECT COUNT(*) FROM BRKDWN WHERE FINVID = ?",
                                                 db::RecordsetType::Snapshot, {db::Value(invId)});
    // Example: an item with 3 lines gives the new line order 4. After a deletion, this number can
    // repeat one already in use.
    const int order = count.field(0).toLong() + 1;
    count.close();

    db::Recordset rows = database.openRecordset("BRKDWN", db::RecordsetType::AppendOnly);
    rows.addNew();
    rows.setField("FINVID", db::Value(invId));
    rows.setField("FMATERIAL", db::Value(line.material));
    rows.setField("FCOLOR", db::Value(line.color));
    rows.setField("FQTY", db::Value(line.quantity));
    rows.setField("FLENGTH", db::Value(line.length));
    rows.setField("FORDER", db::Value(QString::number(order)));
    rows.update();
    rows.close();
    transaction.commit();
    return order;
}

bool deleteMaterialInstance(db::Database& database, const QString& invId,
                            const InstanceLine& listed) {
    // True when at least one row matched all the listed values and was deleted.
    return database.execute(QString("DELETE FROM BRKDWN ") + kSameLine, sameLine(invId, listed)) >
           0;
}

}  // namespace supervisor
