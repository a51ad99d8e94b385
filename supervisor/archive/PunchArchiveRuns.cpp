#include "supervisor/archive/PunchArchiveRuns.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include <QStringList>

#include "core/MainClasses.h"
#include "core/ProgressSink.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Clock.h"
#include "supervisor/archive/ArchiveTable.h"
#include "supervisor/archive/ArchiveTables.h"

namespace supervisor {

namespace {

const QString kPunches = QStringLiteral("PUNCHES");

db::Value midnight(QDate day) { return db::Value::fromDate(db::Date::fromDate(day)); }

const QString kTimeIndex = QStringLiteral("PUNCHES_FTIME");

// The punches of one slice that a press acts on, in one table.
struct SliceRows {
    QString source;                       // quoted table names
    QString target;                       // empty: the rows are only deleted
    QString sourceName;                   // as stored, for its record locks
    std::optional<ArchiveTable> created;  // made by the run before its first rows
    // The rows' condition; `%1` stands for the time column, so that the
    // listing may use the FTIME index and the batches the row ids.
    QString condition;
    db::Params params;
    std::vector<std::int64_t> rowIds;  // in the order of their time
    std::vector<QDate> days;           // the day of each
};

// The condition of a run's punches in a table of the slice, and its values.
SliceRows sliceRows(PunchArchiveRun run, db::Database& database, const YearSlice& slice) {
    SliceRows rows;
    rows.condition = QStringLiteral("%1 >= ? AND %1 < ?");
    rows.params = {midnight(slice.first), midnight(slice.last.addDays(1))};
    const ArchiveTable archive(ArchiveKind::Punch, slice.year());
    switch (run) {
        case PunchArchiveRun::Archive:
        case PunchArchiveRun::Delete:
            rows.source = kPunches;
            rows.sourceName = kPunches;
            rows.condition += QStringLiteral(" AND FCLEARED = ?");
            rows.params.push_back(db::Value::fromBool(true));
            if (run == PunchArchiveRun::Archive) {
                // A correlated test on INFO's job index: unlike NOT IN, a Null
                // FNUMBER does not make it select nothing.
                rows.condition += QStringLiteral(
                    " AND NOT EXISTS (SELECT 1 FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB)");
                rows.target = archive.quoted();
                if (!hasTableNamedExactly(database, archive)) rows.created = archive;
            }
            break;
        case PunchArchiveRun::Restore:
        case PunchArchiveRun::DeleteArchived:
            if (!hasTableNamedExactly(database, archive)) return rows;  // nothing of that year
            rows.source = archive.quoted();
            rows.sourceName = archive.name();
            if (run == PunchArchiveRun::Restore) rows.target = kPunches;
            break;
    }
    // One statement, so one short read, per slice.
    db::Recordset ids = database.openRecordset(
        QStringLiteral("SELECT rowid, FTIME FROM %1 WHERE %2 ORDER BY FTIME, rowid")
            .arg(rows.source, rows.condition.arg(QStringLiteral("FTIME"))),
        db::RecordsetType::Snapshot, rows.params);
    rows.rowIds.reserve(static_cast<std::size_t>(ids.recordCount()));
    rows.days.reserve(static_cast<std::size_t>(ids.recordCount()));
    for (; !ids.eof(); ids.moveNext()) {
        rows.rowIds.push_back(static_cast<std::int64_t>(ids.field(0).toDouble()));
        rows.days.push_back(ids.field(1).toDate().toDateTime().date());
    }
    ids.close();
    return rows;
}

// Copy and delete act on the same rows, under one write lock; should they
// not, the step is undone rather than leave a punch in both places or in
// neither.
db::DbError notTheSameRows() {
    return db::DbError(db::kErrGeneral,
                       QStringLiteral("The punches changed while they were being archived."));
}

// Copies (when the run has a target) and deletes the listed rows that still
// meet the slice's condition; a row changed since the listing (no longer
// cleared, deleted, its job back in INFO) stays where it is.
long long moveBatch(db::Database& database, const SliceRows& rows, std::size_t begin,
                    std::size_t end) {
    QByteArray ids = "[";
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) ids += ',';
        ids += QByteArray::number(rows.rowIds[i]);
    }
    ids += ']';
    // The unary plus keeps the planner on the row ids.
    const QString where = QStringLiteral("(%1) AND rowid IN (SELECT value FROM json_each(?))")
                              .arg(rows.condition.arg(QStringLiteral("+FTIME")));
    db::Params params = rows.params;
    params.push_back(db::Value(QString::fromLatin1(ids)));
    long long copied = -1;
    if (!rows.target.isEmpty()) {
        copied = database.execute(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
                .arg(rows.target, archivedColumns(ArchiveKind::Punch), rows.source, where),
            params);
    }
    const long long deleted =
        database.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(rows.source, where), params);
    if (copied >= 0 && copied != deleted) throw notTheSameRows();
    return deleted;
}

}  // namespace

PunchArchiveStopped::PunchArchiveStopped(const db::DbError& error, QDate doneUpTo)
    : db::DbError(error), m_doneUpTo(doneUpTo) {}

std::vector<QDate> punchDays(db::Database& database) {
    // The stored form is ISO text, whose first ten characters are the day.
    // Each day is one search of the time index: the first punch at or after
    // the text just past the day before (its last character raised by one,
    // "2024-01-09" giving "2024-01-0:"), so the list costs its days, not the
    // punches. One statement holds the file's read lock once; UNION lists a
    // day once, so even a time written around the checks cannot make the
    // walk go round. Without the index (a file that could not be given it)
    // one read of every punch costs less than a search of the table a day.
    const bool indexed = database.indexNames().contains(kTimeIndex, Qt::CaseInsensitive);
    const QStringList texts = firstColumnTexts(
        database,
        indexed ? QStringLiteral(
                      "WITH RECURSIVE days(day) AS ("
                      "SELECT (SELECT substr(min(FTIME), 1, 10) FROM PUNCHES WHERE FTIME >= '') "
                      "UNION SELECT (SELECT substr(min(FTIME), 1, 10) FROM PUNCHES "
                      "WHERE FTIME >= substr(day, 1, 9) || char(unicode(substr(day, 10)) + 1)) "
                      "FROM days WHERE day IS NOT NULL) "
                      "SELECT day FROM days WHERE day IS NOT NULL ORDER BY day")
                : QStringLiteral("SELECT DISTINCT substr(FTIME, 1, 10) FROM PUNCHES "
                                 "WHERE FTIME IS NOT NULL ORDER BY 1"));
    std::vector<QDate> days;
    for (const QString& text : texts)
        if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
            days.push_back(day);
    return days;
}

long long runPunchArchive(PunchArchiveRun run, db::Workspace& workspace, db::Database& database,
                          const std::vector<YearSlice>& slices, ProgressSink& progress,
                          const PunchArchiveSteps& steps) {
    ProgressShown shown(progress, QStringLiteral("Archiving..."));
    ui::doEvents(ui::UserInput::Exclude);
    std::vector<SliceRows> work;
    std::size_t total = 0;
    for (const YearSlice& slice : slices) {
        work.push_back(sliceRows(run, database, slice));
        total += work.back().rowIds.size();
    }
    // Held rows fail the press before its first step, when nothing has changed.
    for (const SliceRows& rows : work) database.requireRowsFree(rows.sourceName, rows.rowIds);
    progress.progressSet(0, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    ui::doEvents(ui::UserInput::Exclude);

    const std::size_t batchRows = std::max<std::size_t>(steps.batchRows, 1);
    std::size_t slice = 0;
    std::size_t next = 0;  // the next row of the slice
    const auto skipDone = [&] {
        while (slice < work.size() && next >= work[slice].rowIds.size()) {
            ++slice;
            next = 0;
        }
    };
    skipDone();
    long long done = 0;
    bool committed = false;
    while (slice < work.size()) {
        const std::size_t stepSlice = slice;
        const std::size_t stepNext = next;
        try {
            db::Transaction transaction(workspace);
            const auto stepStart = std::chrono::steady_clock::now();
            do {
                const SliceRows& rows = work[slice];
                if (next == 0 && rows.created) createArchiveTable(database, *rows.created);
                const std::size_t end = std::min(next + batchRows, rows.rowIds.size());
                moveBatch(database, rows, next, end);
                done += static_cast<long long>(end - next);
                next = end;
                skipDone();
                progress.progressUpdate(static_cast<double>(done));
                if (steps.afterBatch) steps.afterBatch();
                ui::doEvents(ui::UserInput::Exclude);
            } while (slice < work.size() &&
                     std::chrono::steady_clock::now() - stepStart < steps.stepTime);
            transaction.commit();
        } catch (const db::DbError& error) {
            if (!committed) throw;
            // Every punch before the step's first one is done; its day may
            // be done only in part.
            throw PunchArchiveStopped(error, work[stepSlice].days[stepNext].addDays(-1));
        }
        committed = true;
        if (steps.afterStep) steps.afterStep();
        if (slice < work.size()) std::this_thread::sleep_for(steps.pause);
    }
    return done;
}

void dropEmptyPunchArchives(db::Database& database) {
    for (const ArchiveTable& table : archiveTables(database, ArchiveKind::Punch))
        dropArchiveTableIfEmpty(database, table);
}

}  // namespace supervisor
