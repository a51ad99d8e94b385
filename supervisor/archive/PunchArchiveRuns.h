#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QDate>

#include "platform/db/DbError.h"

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

// How a press cuts its work: batches of rows, each copied and deleted by one
// statement pair, and steps, each one transaction of as many batches as fit
// in its time, after which the file is let go so that the stations get in.
struct PunchArchiveSteps {
    std::size_t batchRows = 5000;
    std::chrono::milliseconds stepTime{250};
    // Between steps the press waits this long with the file let go: a
    // station waiting for it looks every few milliseconds, and would miss a
    // press that took the file back at once.
    std::chrono::milliseconds pause{20};
    // For tests and peers: after each batch, inside its step's transaction,
    // and after each step's commit.
    std::function<void()> afterBatch;
    std::function<void()> afterStep;
};

// A press that failed after some of its steps were committed: its error,
// and how far it came.
class PunchArchiveStopped : public db::DbError {
public:
    PunchArchiveStopped(const db::DbError& error, QDate doneUpTo);
    // Every punch of the press's range up to this day, inclusive, is done.
    QDate doneUpTo() const { return m_doneUpTo; }

private:
    QDate m_doneUpTo;
};

// Runs the press over all slices in steps of the workspace, which holds
// `database`; returns the number of punches moved or deleted. The rows go
// in the order of their time, in batches each copied and deleted by the same
// condition, so that after every step (and after a kill at any point) each
// punch is in exactly one place. The toolbar shows "Archiving..." and moves
// after each batch; between batches only paint events run. A row that another
// program holds when the press begins fails it before anything changes
// (db::DbError, kErrRowLocked). A step that fails is rolled back and ends the
// run: db::DbError when no step was committed (nothing has changed then),
// PunchArchiveStopped when some were.
long long runPunchArchive(PunchArchiveRun run, db::Workspace& workspace, db::Database& database,
                          const std::vector<YearSlice>& slices, ProgressSink& progress,
                          const PunchArchiveSteps& steps = {});

// Drops every punch archive table left without rows, whatever its year;
// PUNCHES and other names are never touched. A drop that fails is left for
// the next time. Outside a transaction.
void dropEmptyPunchArchives(db::Database& database);

}  // namespace supervisor
