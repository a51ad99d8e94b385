#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDate>

#include "supervisor/archive/PunchYearSlices.h"

class ProgressSink;

namespace db {
class Database;
class Workspace;
}  // namespace db

namespace supervisor {

// The days that have punches (cleared or not), ascending, each once: the
// date lists of the archive and delete windows.
std::vector<QDate> punchDays(db::Database& database);

// What one press of a punch archive window does to the punches of its slices.
enum class PunchArchiveRun {
    // Cleared punches whose job matches no INFO row (or that have no job)
    // move from PUNCHES into their year's table, made when missing.
    Archive,
    // Cleared punches leave PUNCHES, whatever their job.
    Delete,
    // Archived punches move from their year's table back into PUNCHES.
    Restore,
    // Archived punches leave their year's table.
    DeleteArchived,
};

// Runs the press over all slices as one transaction of the workspace, which
// holds `database`; returns the number of punches moved or deleted. The rows
// go in batches, each copied and deleted by the same condition, with the
// toolbar showing "Archiving..." and moving after each batch; between
// batches only paint events run. Throws db::DbError after rolling
// everything back: nothing has changed then. `afterBatch` (for tests and
// peers) runs after each batch inside the transaction.
long long runPunchArchive(PunchArchiveRun run, db::Workspace& workspace, db::Database& database,
                          const std::vector<YearSlice>& slices, ProgressSink& progress,
                          const std::function<void()>& afterBatch = {});

// Drops every punch archive table left without rows, whatever its year;
// PUNCHES and other names are never touched. A drop that fails is left for
// the next time. Outside a transaction.
void dropEmptyPunchArchives(db::Database& database);

}  // namespace supervisor
