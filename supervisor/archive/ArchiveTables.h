#pragma once

#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "supervisor/archive/ArchiveTable.h"

namespace supervisor {

// The yearly archive tables in a database file: listing, creating and
// dropping them, always through their ArchiveTable names.

// The field of a job archive row that holds the time of the run that moved it.
inline const QString kArchivedField = QStringLiteral("archived");

// The archive tables of a kind in the file, by year ascending. A table whose
// name the builder does not accept is left out, whatever it contains.
std::vector<ArchiveTable> archiveTables(const db::Database& database, ArchiveKind kind);

// Whether the file holds a table named exactly so, letter case included.
bool hasTableNamedExactly(const db::Database& database, const ArchiveTable& table);
// Whether the engine finds the table (it ignores letter case in names).
bool hasArchiveTable(const db::Database& database, const ArchiveTable& table);

// The production table whose rows an archive table of the kind holds: INFO
// or PUNCHES.
const db::TableDef& archivedRowsTable(ArchiveKind kind);
// The fields of that table, quoted, in order and comma-separated: the column
// list that every INSERT ... SELECT between it and its archive names on both
// sides, since the engine matches the columns of an INSERT by position.
QString archivedColumns(ArchiveKind kind);

// The definition of an archive table: every field of INFO or PUNCHES in
// order, with its type, checks and collation, and for jobs `archived` (a
// date) last.
db::TableDef archiveTableDef(const ArchiveTable& table);
// Creates the table from that definition. Throws db::DbError, among others
// kErrTableExists when the engine already has a table of that name.
void createArchiveTable(db::Database& database, const ArchiveTable& table);
// Drops the table. Throws db::DbError.
void dropArchiveTable(db::Database& database, const ArchiveTable& table);
// Drops the table when it holds no rows; a failure leaves it for the next
// look (the engine's error is not passed on). True when it was dropped.
bool dropArchiveTableIfEmpty(db::Database& database, const ArchiveTable& table);

}  // namespace supervisor
