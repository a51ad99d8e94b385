#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace db {
class Database;
}

namespace supervisor {

// One material-instance line of an inventory item (a BRKDWN row). The table
// has no key and order numbers may repeat, so a line keeps the engine's row
// id, and the values it was listed with.
struct InstanceLine {
    qint64 rowId = 0;
    QString material;
    QString color;
    QString quantity;
    QString length;
    QString order;
};

// The item's lines by material, as the editor lists them.
std::vector<InstanceLine> materialInstanceLines(db::Database& database, const QString& invId);

// The list line: the material, then from these columns (0-based) the
// quantity, the length and the order number, each field padded with blanks.
constexpr int kInstanceQuantityColumn = 50;
constexpr int kInstanceLengthColumn = 65;
constexpr int kInstanceOrderColumn = 200;
QString materialInstanceText(const InstanceLine& line);

// The line as stored now, when its row still holds the values it was listed
// with; nullopt when another user removed it (or it was replaced since).
std::optional<InstanceLine> currentMaterialInstance(db::Database& database, const QString& invId,
                                                    const InstanceLine& listed);

// Adds a line to the item with the values given (order and row id are not
// read) and the order number one past the item's count of lines, which it
// returns. Counting and adding are one write transaction of the database's
// workspace, so two programs adding at the same moment get different numbers.
// Throws db::DbError with nothing written.
int addMaterialInstance(db::Database& database, const QString& invId, const InstanceLine& line);

// Deletes the line while it is still as listed; false when it is not there.
// Throws db::DbError (a row held by another program) with nothing deleted.
bool deleteMaterialInstance(db::Database& database, const QString& invId,
                            const InstanceLine& listed);

}  // namespace supervisor
