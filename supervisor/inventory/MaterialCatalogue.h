#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

// The rules of the material catalogue (MATIND) that its windows share. A
// material is known everywhere by its name, and names compare as the file
// compares them: ASCII letters without regard to case, any other character
// as it is.
namespace supervisor {

// A name that another catalogue row already has.
inline const QString kMaterialExists =
    QStringLiteral("This material already exists in the database");

// Compares two material names as the file orders them: negative, zero or
// positive.
int compareMaterialNames(const QString& a, const QString& b);

// Where the list entry at `position`, renamed to `name`, belongs in the
// sorted `entries`: the entries it passes move one place towards where it
// was, and it never passes an entry that compares equal to it.
int renamedEntryPlace(const QStringList& entries, int position, const QString& name);

// Whether a catalogue row other than `exceptRow` (a rowid) carries the name.
bool materialNameTaken(db::Database& database, const QString& name,
                       std::optional<qint64> exceptRow = std::nullopt);

// The inventory ids whose bills of materials use the material, in order.
QStringList inventoryIdsUsing(db::Database& database, const QString& material);

}  // namespace supervisor
