#pragma once

#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "supervisor/archive/ArchiveTable.h"

namespace supervisor {

// The job archive's reads and writes, without windows. Every write is one
// transaction of the database's workspace; job numbers and archive times
// are bound, table names come from ArchiveTable.

// A job of INFO as the archive window lists it.
struct LiveJob {
    QString job;
    QString inventory;  // the first split's, empty when missing
    QString description;
};

// An archived job: a job number under one archive time, with the values of
// its first archived row.
struct ArchivedJob {
    QString job;
    db::Value archived;  // the stored time, compared as stored
    QString inventory;
    QString description;
};

// The jobs of INFO, each once, by job number.
std::vector<LiveJob> readLiveJobs(db::Database& database);
// The archived jobs of a table, each (job number, archive time) once, by
// archive time and then job number.
std::vector<ArchivedJob> readArchivedJobs(db::Database& database, const ArchiveTable& table);

// The job archive table of a run at `runTime`: INFO and its year.
ArchiveTable jobArchiveOf(const QDateTime& runTime);

// Moves every row of each job from INFO into the archive table of the run's
// year, creating the table when no table is named exactly so, then stamps
// every row of that table without an archive time with `runTime` (to the
// second), and commits. Throws db::DbError with nothing changed: a split
// held by another user, a table of that name in another letter case, no
// job and no table to stamp.
void archiveJobs(db::Database& database, const QStringList& jobs, const QDateTime& runTime);

// Restores archived jobs into INFO in one transaction: each job's rows in
// INFO are replaced by its archived rows of that time, which leave the
// archive. A job that stands in INFO now without being in `replaced` (it was
// added after the user was asked) stops the whole restore: throws
// db::DbError with nothing changed, as for a held row.
void restoreJobs(db::Database& database, const ArchiveTable& table,
                 const std::vector<ArchivedJob>& jobs, const QStringList& replaced);

// Deletes the rows of each (job number, archive time) from the archive table
// in one transaction. Throws db::DbError with nothing changed.
void deleteArchivedJobs(db::Database& database, const ArchiveTable& table,
                        const std::vector<ArchivedJob>& jobs);

// The list lines: padded columns for the fixed-pitch list.
QString liveJobLine(const LiveJob& job);
QString archivedJobLine(const ArchivedJob& job);

}  // namespace supervisor
