#include "supervisor/archive/PunchArchiveRuns.h"

#include <algorithm>
#include <climits>

#include <QStringList>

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

// Rows per copy and delete: small enough that the bar moves several times a
// second, large enough that each statement's fixed cost (its row-lock
// bookkeeping above all) stays small beside its rows (bench/README.md).
constexpr std::size_t kBatchRows = 5000;

const QString kPunches = QStringLiteral("PUNCHES");

db::Value midnight(QDate day) { return db::Value::fromDate(db::Date::fromDate(day)); }

// The punches of one slice that a press acts on, in one table.
struct SliceRows {
    QString source;                       // quoted table names
    QString target;                       // empty: the rows are only deleted
    std::optional<ArchiveTable> created;  // made by the run before its first rows
    // The rows' condition; `%1` stands for the time column, so that the
    // count may use the FTIME index and the batches the row id order.
    QString condition;
    db::Params params;
    std::vector<qint64> rowIds;  // ascending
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
            if (run == PunchArchiveRun::Restore) rows.target = kPunches;
            break;
    }
    db::Recordset ids =
        database.openRecordset(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid")
                                   .arg(rows.source, rows.condition.arg(QStringLiteral("FTIME"))),
                               db::RecordsetType::Snapshot, rows.params);
    rows.rowIds.reserve(static_cast<std::size_t>(ids.recordCount()));
    for (; !ids.eof(); ids.moveNext())
        rows.rowIds.push_back(static_cast<qint64>(ids.field(0).toDouble()));
    ids.close();
    return rows;
}

// Copies (when the run has a target) and deletes the rows between two row
// ids. Nothing else writes while the transaction holds the write lock, so
// the copy and the delete, under one condition, act on the same rows.
// Rows that changed between the count and the batch cannot happen under the
// write lock; if they did, the whole press is undone rather than leave a
// punch in both places or in neither.
db::DbError notTheCountedRows() {
    return db::DbError(db::kErrGeneral,
                       QStringLiteral("The punches changed while they were being archived."));
}

void moveBatch(db::Database& database, const SliceRows& rows, std::size_t begin, std::size_t end) {
    const qint64 firstId = rows.rowIds[begin];
    const qint64 lastId = rows.rowIds[end - 1];
    // The unary plus keeps the planner on the row id range.
    const QString where = QStringLiteral("(%1) AND rowid BETWEEN ? AND ?")
                              .arg(rows.condition.arg(QStringLiteral("+FTIME")));
    db::Params params = rows.params;
    params.push_back(db::Value::fromDouble(static_cast<double>(firstId)));
    params.push_back(db::Value::fromDouble(static_cast<double>(lastId)));
    const long long expected = static_cast<long long>(end - begin);
    if (!rows.target.isEmpty()) {
        const long long copied = database.execute(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
                .arg(rows.target, archivedColumns(ArchiveKind::Punch), rows.source, where),
            params);
        if (copied != expected) throw notTheCountedRows();
    }
    const long long deleted =
        database.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(rows.source, where), params);
    if (deleted != expected) throw notTheCountedRows();
}

}  // namespace

std::vector<QDate> punchDays(db::Database& database) {
    // The stored form is ISO text: the day is its first ten characters, and
    // the engine hands out each day once instead of every punch time.
    db::Recordset days =
        database.openRecordset(QStringLiteral("SELECT DISTINCT substr(FTIME, 1, 10) FROM PUNCHES "
                                              "WHERE FTIME IS NOT NULL ORDER BY 1"),
                               db::RecordsetType::Snapshot);
    std::vector<QDate> result;
    for (; !days.eof(); days.moveNext()) {
        const QDate day = QDate::fromString(days.field(0).toString(), Qt::ISODate);
        if (day.isValid()) result.push_back(day);
    }
    days.close();
    return result;
}

long long runPunchArchive(PunchArchiveRun run, db::Workspace& workspace, db::Database& database,
                          const std::vector<YearSlice>& slices, ProgressSink& progress,
                          const std::function<void()>& afterBatch) {
    ProgressShown shown(progress, QStringLiteral("Archiving..."));
    ui::doEvents(ui::UserInput::Exclude);
    db::Transaction transaction(workspace);
    std::vector<SliceRows> work;
    std::size_t total = 0;
    for (const YearSlice& slice : slices) {
        work.push_back(sliceRows(run, database, slice));
        total += work.back().rowIds.size();
    }
    progress.progressSet(0, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    ui::doEvents(ui::UserInput::Exclude);

    long long done = 0;
    for (const SliceRows& rows : work) {
        if (rows.rowIds.empty()) continue;
        if (rows.created) createArchiveTable(database, *rows.created);
        for (std::size_t begin = 0; begin < rows.rowIds.size(); begin += kBatchRows) {
            const std::size_t end = std::min(begin + kBatchRows, rows.rowIds.size());
            moveBatch(database, rows, begin, end);
            done += static_cast<long long>(end - begin);
            progress.progressUpdate(static_cast<double>(done));
            if (afterBatch) afterBatch();
            ui::doEvents(ui::UserInput::Exclude);
        }
    }
    transaction.commit();
    return done;
}

void dropEmptyPunchArchives(db::Database& database) {
    for (const ArchiveTable& table : archiveTables(database, ArchiveKind::Punch))
        dropArchiveTableIfEmpty(database, table);
}

}  // namespace supervisor
