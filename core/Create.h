#pragma once

#include <vector>

#include <QString>

#include "platform/db/Schema.h"

// The production schema: eleven tables in creation order.
const std::vector<db::TableDef>& productionTables();
// The last of them, which openDatabase adds to older files that lack it.
const db::TableDef& specsTable();

// Creates a new, empty database file holding all eleven tables. False (after
// telling the user) when a file of that name exists; any other failure is
// thrown to the caller as db::DbError.
bool createDatabase(const QString& path);
