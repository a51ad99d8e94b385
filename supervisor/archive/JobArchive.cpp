/*
 * Reads and writes the yearly job archive tables against the live INFO table. The readers list
 * INFO's jobs and an archive's (job number, archive time) pairs. archiveJobs moves jobs out of
 * INFO and stamps them; restoreJobs moves chosen archived rows back over INFO's rows of the same
 * number; deleteArchivedJobs discards archived rows. Each write runs inside one transaction of the
 * database's workspace and commits only after its last statement, so a throw leaves it
 * uncommitted. The two line builders format the entries of the archive window's lists.
 */
#include "supervisor/archive/JobArchive.h"

#include <QSet>

#include "core/MainClasses.h"
#include "core/Regional.h"
#include "core/WriteProbe.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "supervisor/archive/ArchiveTables.h"

namespace supervisor {

namespace {

// A Null field, such as a split without an inventory id or description, becomes empty text instead
// of reaching the list as Null.
QString textOf(const db::Value& value) {
    return nullToDefault(value, db::Value(QString())).toString();
}

// The rows of one archived job: its number (the engine's comparison) and its
// archive time as stored. IS, so that a row that never got its time can be
// reached as well.
const QString kArchivedJobRows = QStringLiteral("FNUMBER = ? AND archived IS ?");

// Binds the two placeholders of kArchivedJobRows in their order: the job number first, then the
// archive time exactly as it was read, Null included.
db::Params archivedJobKey(const ArchivedJob& job) { return {db::Value(job.job), job.archived}; }

}  // namespace

std::vector<LiveJob> readLiveJobs(db::Database& database) {
    // first() takes the inventory id and description from one row of each job number, so a job
    // with several splits is listed once.
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT FNUMBER, first(FINVNO) AS finventory, first(FDESCRIPT) AS "
                       "fdescription FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER"),
        db::RecordsetType::Snapshot);
    std::vector<LiveJob> jobs;
    for (; !rows.eof(); rows.moveNext())
        jobs.push_back({rows.field(0).toString(), textOf(rows.field(1)), textOf(rows.field(2))});
    return jobs;
}

std::vector<ArchivedJob> readArchivedJobs(db::Database& database, const ArchiveTable& table) {
    // Grouped as the statements below match: a job number in any letter
    // case under one archive time is one archived job.
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT archived, FNUMBER, first(FINVNO), first(FDESCRIPT) FROM %1 "
                       "GROUP BY archived, FNUMBER ORDER BY archived, FNUMBER")
            .arg(table.quoted()),
        db::RecordsetType::Snapshot);
    std::vector<ArchivedJob> jobs;
    for (; !rows.eof(); rows.moveNext())
        jobs.push_back({rows.field(1).toString(), rows.field(0), textOf(rows.field(2)),
                        textOf(rows.field(3))});
    return jobs;
}

ArchiveTable jobArchiveOf(const QDateTime& runTime) {
    return ArchiveTable(ArchiveKind::Job, runTime.date().year());
}

void archiveJobs(db::Database& database, const QStringList& jobs, const QDateTime& runTime) {
    const ArchiveTable table = jobArchiveOf(runTime);
    const QString columns = archivedColumns(ArchiveKind::Job);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM INFO WHERE FNUMBER = ?")
            .arg(table.quoted(), columns);
    const QString remove = QStringLiteral("DELETE FROM INFO WHERE FNUMBER = ?");

    db::Workspace workspace = database.workspace();
    db::Transaction transaction(workspace);
    // Names compared exactly: a table of this name in another letter case
    // makes the creation fail, and so the run.
    bool exists = hasTableNamedExactly(database, table);
    // The table is created inside the transaction, and only once a job is actually moved, so an
    // empty job list creates nothing.
    for (const QString& job : jobs) {
        if (!exists) {
            createArchiveTable(database, table);
            exists = true;
        }
        // The copy runs before the delete, so a job's rows leave INFO only after they stand in the
        // archive.
        database.execute(insert, {db::Value(job)});
        database.execute(remove, {db::Value(job)});
        writeProbe("archive job");
    }
    // Without a table (no job chosen in a new year) this fails, and the run with it.
    database.execute(
        QStringLiteral("UPDATE %1 SET archived = ? WHERE archived IS NULL").arg(table.quoted()),
        {db::Value::fromDate(db::Date::fromDateTime(runTime))});
    transaction.commit();
}

void restoreJobs(db::Database& database, const ArchiveTable& table,
                 const std::vector<ArchivedJob>& jobs, const QStringList& replaced) {
    const QString columns = archivedColumns(ArchiveKind::Job);
    const QString insert = QStringLiteral("INSERT INTO INFO (%2) SELECT %2 FROM %1 WHERE %3")
                               .arg(table.quoted(), columns, kArchivedJobRows);
    const QString removeArchived =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.quoted(), kArchivedJobRows);
    // The jobs the user agreed to replace, keyed by jobKey so that the test below compares each
    // archived job number under the same key.
    QSet<QString> covered;
    for (const QString& job : replaced) covered.insert(jobKey(job));

    db::Workspace workspace = database.workspace();
    db::Transaction transaction(workspace);
    for (const ArchivedJob& job : jobs) {
        const db::Params key = archivedJobKey(job);
        if (!covered.contains(jobKey(job.job))) {
            // Added meanwhile by another program: replacing it was never asked.
            db::Recordset live = database.openRecordset(
                QStringLiteral("SELECT 1 FROM INFO WHERE FNUMBER = ? LIMIT 1"),
                db::RecordsetType::Snapshot, {key.front()});
            // The throw comes before commit, so jobs restored earlier in the loop are not
            // committed either.
            if (!live.eof())
                throw db::DbError(db::kErrGeneral,
                                  QStringLiteral("Job %1 was added meanwhile.").arg(job.job));
        }
        // The live rows go first so that the rows inserted next are not removed with them; the
        // archived rows leave last, because the insert reads them.
        database.execute(QStringLiteral("DELETE FROM INFO WHERE FNUMBER = ?"), {key.front()});
        database.execute(insert, key);
        database.execute(removeArchived, key);
    }
    transaction.commit();
}

void deleteArchivedJobs(db::Database& database, const ArchiveTable& table,
                        const std::vector<ArchivedJob>& jobs) {
    const QString remove =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.quoted(), kArchivedJobRows);
    db::Workspace workspace = database.workspace();
    db::Transaction transaction(workspace);
    for (const ArchivedJob& job : jobs) database.execute(remove, archivedJobKey(job));
    transaction.commit();
}

QString liveJobLine(const LiveJob& job) {
    return padText(job.job, 10) + QStringLiteral(" | ") + padText(job.inventory, 10) +
           QStringLiteral(" | ") + job.description;
}

QString archivedJobLine(const ArchivedJob& job) {
    // The archive time column is 22 wide, then the job and inventory columns are 10 each, with the
    // description unpadded at the end.
    return padText(regional::generalDateText(job.archived), 22) + QStringLiteral(" | ") +
           padText(job.job, 10) + QStringLiteral(" | ") + padText(job.inventory, 10) +
           QStringLiteral(" | ") + job.description;
}

}  // namespace supervisor
