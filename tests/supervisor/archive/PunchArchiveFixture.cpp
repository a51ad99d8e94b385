/*
 * Helpers for punch-archive tests. Punches are seeded either one at a time, with every field
 * derived from a per-test serial, or in bulk through a single recursive SQL statement. Jobs are
 * added to INFO. Whole rows are read back as sorted strings of each field's quoted stored text.
 * `run` drives the archive press over a date range in its own "Archive" workspace, which is closed
 * whether the press returns or throws.
 */
#include "tests/supervisor/archive/PunchArchiveFixture.h"

#include "core/ProcessValues.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeNames.h"
#include "supervisor/archive/ArchiveWindows.h"

namespace support {

namespace {

// The stored text of every field, so that a Date, a Bool and a Null compare
// as what the file holds.
const QString kWholeRow = QStringLiteral(
    "quote(FEMPLOYEE) || '|' || quote(FJOB) || '|' || quote(FAITEMS) || '|' || quote(FBITEMS) "
    "|| '|' || quote(FINOUT) || '|' || quote(FTIME) || '|' || quote(FTROUBLE1) || '|' || "
    "quote(FTROUBLE2) || '|' || quote(FTROUBLE3) || '|' || quote(FTROUBLE4) || '|' || "
    "quote(FJOBBABBLE) || '|' || quote(FSTATION) || '|' || quote(FSTATIONTYPE) || '|' || "
    "quote(FCLEARED) || '|' || quote(FSUPERVISOR) || '|' || quote(FAUTOLOG)");

}  // namespace

// Any time fields left out give midnight.
QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

void PunchArchiveFixture::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerArchiveWindows(registry);
}

void PunchArchiveFixture::addPunch(const QString& job, const QDateTime& time, bool cleared,
                                   const QString& table) {
    // The serial starts at 1 and grows with each punch in a test. For n = 3 the punch gets E3,
    // FAITEMS 3, FBITEMS 6, FTROUBLE1 true (3 % 2), FTROUBLE2 false (3 % 3), FTROUBLE3 false and
    // FSTATION 3, so no two punches share a whole row.
    const int n = ++m_serial;
    // A null QString stores SQL NULL rather than empty text, so tests can seed punches that have
    // no job.
    const db::Value jobValue = job.isNull() ? db::Value::null() : db::Value(job);
    // The target table comes in as a parameter and is quoted; `cleared` sets both the FINOUT text
    // and FCLEARED.
    execute(QString("INSERT INTO %1 (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, FTROUBLE1, "
                    "FTROUBLE2, FTROUBLE3, FTROUBLE4, FJOBBABBLE, FSTATION, FSTATIONTYPE, "
                    "FCLEARED, FSUPERVISOR, FAUTOLOG) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(db::quoteIdentifier(table)),
            {db::Value(QString("E%1").arg(n)), jobValue, db::Value::fromLong(n),
             db::Value::fromLong(2 * n), db::Value(cleared ? "Clock Out" : "Clock In"),
             db::Value::fromDateTime(time), db::Value::fromBool(n % 2), db::Value::fromBool(n % 3),
             db::Value::fromBool(n % 5 == 0), db::Value::fromBool(true),
             db::Value(QString("work %1").arg(n)), db::Value::fromInteger(n % 30000),
             db::Value("Cutting"), db::Value::fromBool(cleared), db::Value::fromBool(n % 7 == 0),
             db::Value::fromBool(false)});
}

void PunchArchiveFixture::addPunches(long long count, const QDateTime& start,
                                     const QString& table) {
    // The recursive CTE yields i from 0 up to count − 1, and each value becomes one row. For i =
    // 51 this gives employee B51, job X2 (1 + 51 % 50), FTIME `start` + 51 minutes and FCLEARED
    // stored as −1. `count` is bound as a double.
    execute(QString("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < "
                    "?) INSERT INTO %1 (FEMPLOYEE, FJOB, FAITEMS, FBITEMS, FINOUT, FTIME, "
                    "FTROUBLE1, FTROUBLE2, FTROUBLE3, FTROUBLE4, FJOBBABBLE, FSTATION, "
                    "FSTATIONTYPE, FCLEARED, FSUPERVISOR, FAUTOLOG) "
                    "SELECT 'B' || (i % 997), 'X' || (1 + i % 50), i, i % 13, 'Clock Out', "
                    "datetime(?, '+' || i || ' minutes'), 0, 0, 0, 0, 'bulk ' || i, 1, "
                    "'Cutting', -1, 0, 0 FROM n")
                .arg(db::quoteIdentifier(table)),
            {db::Value::fromDouble(static_cast<double>(count)),
             db::Value(start.toString("yyyy-MM-dd HH:mm:ss"))});
}

void PunchArchiveFixture::addJob(const QVariant& number, bool finished) {
    // A null QVariant stores a NULL FNUMBER.
    execute("INSERT INTO INFO (FNUMBER, FDUP, FFINISH) VALUES (?, 'a', ?)",
            {number.isNull() ? db::Value::null() : db::Value(number.toString()),
             db::Value::fromBool(finished)});
}

QStringList PunchArchiveFixture::rowsOf(const QString& tableAndWhere, const db::Params& params) {
    // `tableAndWhere` may carry a WHERE clause whose `?` markers take `params`. `quote()` keeps
    // NULL, numbers and text distinguishable in the joined string.
    db::Recordset rows =
        database->database.openRecordset(QString("SELECT %1 FROM %2").arg(kWholeRow, tableAndWhere),
                                         db::RecordsetType::Snapshot, params);
    QStringList result;
    for (; !rows.eof(); rows.moveNext()) result << rows.field(0).toString();
    rows.close();
    // Sorting makes the comparison ignore row order while keeping duplicates, so equal lists mean
    // the same rows, each appearing the same number of times.
    result.sort();
    return result;
}

QStringList PunchArchiveFixture::tables() { return database->database.tableNames(); }

long long PunchArchiveFixture::run(supervisor::PunchArchiveRun run, QDate from, QDate to,
                                   const supervisor::PunchArchiveSteps& steps) {
    // A workspace of its own named "Archive", opened on the test's database file, as the window
    // runs the press.
    db::Workspace workspace("Archive");
    db::Database file = workspace.openDatabase(databasePath);
    // The guard closes the workspace on both normal return and exception, after `runPunchArchive`
    // has finished or rolled back.
    struct Closed {
        db::Workspace& workspace;
        ~Closed() { workspace.close(); }
    } closed{workspace};
    // The date range is split into per-year slices, and the host serves as the progress sink.
    return supervisor::runPunchArchive(run, workspace, file, supervisor::yearSlices(from, to),
                                       *host, steps);
}

}  // namespace support
