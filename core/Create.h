#pragma once

#include <vector>

#include <QString>

#include "platform/db/Schema.h"

// The production schema: eleven tables in creation order.
const std::vector<db::TableDef>& productionTables();
// The last of them, which openDatabase adds to older files that lack it.
const db::TableDef& specsTable();

// The indexes on the identifying fields that work on a file's own rows needs.
const std::vector<db::IndexDef>& productionIndexes();

// Creates a new, empty database file holding all eleven tables and their
// indexes, in one transaction. False (after telling the user) when a file of
// that name exists; any other failure is thrown to the caller as
// db::DbError, and leaves no file.
bool createDatabase(const QString& path);
// The same without telling the user: a file of that name is the error
// db::kErrDatabaseExists.
void buildDatabase(const QString& path);
// What createDatabase tells the user when a file of that name exists.
QString databaseExistsMessage(const QString& path);

// Brings a file written by an older version up to date in one short write
// transaction: adds SPECS and missing indexes and, once, sets its empty
// yes/no fields to False and gives its tables their current definitions.
// Writes nothing when the file is up to date; a file that cannot be written
// (read-only, busy, a row held elsewhere) is left as it is.
void upgradeDatabase(const QString& path);
