#pragma once

#include <QString>

namespace db {
class Database;
}

namespace supervisor {

// The yearly punch archive tables: "PUNCH" followed by the four digits of
// the year of the punches they hold. No other name is ever put into SQL.

// The table of a year; empty for a year without four digits.
QString punchArchiveName(int year);
// Whether a table name is one punchArchiveName gives (letter case exact).
bool isPunchArchiveName(const QString& name);
// Whether the file holds the year's table under exactly its name.
bool hasPunchArchive(const db::Database& database, int year);
// Creates the year's table with the fields, types and checks of PUNCHES,
// and nothing more (no key, no index).
void createPunchArchive(db::Database& database, int year);

}  // namespace supervisor
