/*
 * Opens the program's own file a second time in its own workspace and attaches the source file
 * read-only under the schema name in kSource, so every read and write of an import runs on one
 * connection. A caller first lists the source's tables and fields, counts rows without a job
 * number and compares the source's job list with the own one. importJobs then checks the mapping
 * again, stages the chosen jobs and their source rows in temporary tables, and copies them into
 * main.info inside one transaction. Reads of the source go through fromSource, so their failures
 * arrive as SourceFileError while the own file's stay plain db::DbError.
 */
#include "supervisor/exchange/JobImport.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/TypeNames.h"

namespace supervisor {

namespace {

using db::FieldType;

// Schema name the source is attached under; every source table is read as source.<table>.
const QString kSource = QStringLiteral("source");
// The most jobs one pair of statements writes.
constexpr int kLongestRun = 256;

// Takes the recordset by value and walks it to its end, collecting the first field of each row as
// text; no rows give an empty list.
QStringList column(db::Recordset rows) {
    QStringList values;
    for (; !rows.eof(); rows.moveNext()) values << rows.field(0).toString();
    return values;
}

// Work that reads the source alone: whatever fails there is the source's.
template <class Work>
auto fromSource(Work work) -> decltype(work()) {
    // SourceFileError is itself a db::DbError, so it has to be caught first and passed on
    // unchanged; any other engine failure is rewrapped with its number and description kept.
    try {
        return work();
    } catch (const SourceFileError&) {
        throw;
    } catch (const db::DbError& error) {
        throw SourceFileError(error.number(), error.description());
    }
}

}  // namespace

// Entries follow the order in which importJobs lists the INFO columns and stage fills c0 to c13;
// checkOrder is separate, so Priority, fifth here, is checked first with order 1.
const std::array<ImportField, kImportFields>& importFields() {
    static const std::array<ImportField, kImportFields> fields = {{
        {"CmbNumber", "Job Number:", "FNUMBER", FieldType::Text, 3,
         "Job Number field must be of type Text"},
        {"CmbDup", "Split:", "FDUP", FieldType::Text, 14, "Split field must be of type Text"},
        {"CmbInvNo", "Inventory ID:", "FINVNO", FieldType::Text, 4,
         "Inventory ID field must be of type Text"},
        {"CmbDescript", "Description:", "FDESCRIPT", FieldType::Text, 5,
         "Description field must be of type Text"},
        {"cmbPri", "Priority:", "FPRI", FieldType::Byte, 1, "Priority field must be of type Byte"},
        {"CmbQty", "Quantity Requested:", "FQTY", FieldType::Double, 6,
         "Quantity Requested field must be of type Double"},
        {"CmbRem", "Quantity Remaining:", "FREM", FieldType::Double, 8,
         "Quantity Remaining field must be of type Double"},
        {"CmbDate", "Date Requested:", "FDATE", FieldType::Date, 2,
         "Requested Date field must be of type Date"},
        {"CmbMoney", "Selling Price / Item:", "FMONEY", FieldType::Currency, 7,
         "Selling Price / Item field must be of type Currency"},
        {"CmbMinPer", "Time Required / Item:", "FMINPER", FieldType::Double, 9,
         "Time Required / Item field must be of type Double"},
        {"CmbPersons", "# of People Assigned:", "FPERSONS", FieldType::Long, 12,
         "Number of People Assigned field must be of type Long"},
        {"CmbGroup", "Pay Group:", "FGROUP", FieldType::Long, 13,
         "Pay Group field must be of type Long"},
        {"CmbBegin", "Start Date:", "FBEGIN", FieldType::Date, 11,
         "Start Date field must be of type Date"},
        {"CmbFinished", "Finished?", "FFINISH", FieldType::Bool, 10,
         "Finished? field must be of type Yes/No or Boolean"},
    }};
    return fields;
}

JobImport::JobImport(const QString& sourcePath, const QString& ownPath)
    : m_sourcePath(sourcePath), m_workspace(QStringLiteral("Import")) {
    // The workspace is already open when this fails, and a destructor never runs for a throwing
    // constructor, so it is closed here before the error leaves as kErrGeneral.
    try {
        m_own = m_workspace.openDatabase(ownPath);
    } catch (const db::DbError& error) {
        m_workspace.close();
        // Only the source's own failures are told apart.
        throw db::DbError(db::kErrGeneral, error.description());
    }
    // A failed attach already arrives as SourceFileError through fromSource; the workspace is
    // closed for the same reason before it is rethrown.
    try {
        fromSource([&] { m_own.attach(sourcePath, kSource, db::Database::Access::ReadOnly); });
    } catch (const db::DbError&) {
        m_workspace.close();
        throw;
    }
}

JobImport::~JobImport() {
    try {
        // Detaching is skipped while a transaction is still open; a failing detach is ignored.
        if (m_own.isOpen() && !m_workspace.inTransaction()) m_own.detach(kSource);
    } catch (const db::DbError&) {
        // Closing the workspace lets go of the source all the same.
    }
    m_workspace.close();
}

QStringList JobImport::tables() const {
    QStringList names;
    // The prefix test is case-sensitive, so a table named msysX stays in the list.
    for (const QString& name : fromSource([&] { return m_own.tableNames(kSource); }))
        if (!name.startsWith(QLatin1String("MSys"))) names << name;
    return names;
}

std::vector<db::FieldInfo> JobImport::fields(const QString& table) const {
    return fromSource([&] { return m_own.fields(table, kSource); });
}

// Each name must equal one from the source's own lists exactly, letter case included, and only
// names that pass reach the SQL built below; a missing table or field throws a plain db::DbError
// with kErrNoSuchTable or kErrNoSuchField.
void JobImport::requireSourceNames(const ImportMapping& mapping) const {
    if (!tables().contains(mapping.table))
        throw db::DbError(db::kErrNoSuchTable,
                          QStringLiteral("Could not find table '%1'.").arg(mapping.table));
    QStringList present;
    for (const db::FieldInfo& field : fields(mapping.table)) present << field.name;
    for (const QString& field : mapping.fields)
        if (!present.contains(field))
            throw db::DbError(
                db::kErrNoSuchField,
                QStringLiteral("Item not found in this collection: '%1'.").arg(field));
}

// The table's job-number field, trimmed, as a qualified column.
QString JobImport::jobCondition(const ImportMapping& mapping) const {
    // rtrim drops trailing blanks, so 'J100  ' and 'J100' give the same job number.
    return QStringLiteral("rtrim(%1.%2)")
        .arg(db::quoteIdentifier(mapping.table), db::quoteIdentifier(mapping.fields[0]));
}

long long JobImport::rowsWithoutJobNumber(const ImportMapping& mapping) {
    requireSourceNames(mapping);
    const QString job = jobCondition(mapping);
    return fromSource([&] {
        // QString::arg fills every %3, so the trimmed column is tested twice: a Null and a blank
        // or all-space job number both count.
        db::Recordset rows = m_own.openRecordset(
            QStringLiteral("SELECT count(*) FROM %1.%2 WHERE %3 IS NULL OR %3 = ''")
                .arg(kSource, db::quoteIdentifier(mapping.table), job),
            db::RecordsetType::Snapshot);
        return rows.field(0).toLong();
    });
}

QStringList JobImport::sourceJobs(const ImportMapping& mapping) {
    requireSourceNames(mapping);
    const QString job = jobCondition(mapping);
    return fromSource([&] {
        // Rows whose trimmed job number is empty drop out, and Null ones too, as a comparison with
        // Null is never true; grouping with NOCASE makes 'ab1' and 'AB1 ' one job.
        return column(m_own.openRecordset(
            // Each job as its first row spells it.
            QStringLiteral("SELECT first(%3) FROM %1.%2 WHERE %3 <> '' GROUP BY %3 COLLATE "
                           "NOCASE ORDER BY 1 COLLATE NOCASE")
                .arg(kSource, db::quoteIdentifier(mapping.table), job),
            db::RecordsetType::Snapshot));
    });
}

QStringList JobImport::ownJobs() {
    // Read from main without fromSource, so a failure here stays a plain db::DbError.
    return column(m_own.openRecordset(
        QStringLiteral("select fnumber from main.info group by fnumber order by fnumber"),
        db::RecordsetType::Snapshot));
}

namespace {

// The press's jobs and their source rows, staged in temporary tables of the
// import's own connection: they cost the program's file no lock.
const QString kStageTables = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS tw_import_jobs (job TEXT COLLATE NOCASE PRIMARY KEY, "
    "pos INTEGER, replace INTEGER)");
// One staged row per source row: its job's position and the fourteen mapped values in
// importFields() order.
const QString kStageRows = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS tw_import_rows (pos INTEGER, c0, c1, c2, c3, c4, c5, c6, "
    "c7, c8, c9, c10, c11, c12, c13)");
const QString kStageRowsIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS temp.tw_import_rows_pos ON tw_import_rows (pos)");

// Gives "c0, c1, ..., c13", the staged value columns in importFields() order.
QString stagedColumns() {
    QStringList columns;
    for (int i = 0; i < kImportFields; ++i) columns << QStringLiteral("c%1").arg(i);
    return columns.join(QStringLiteral(", "));
}

}  // namespace

void JobImport::stage(const ImportMapping& mapping, const std::vector<PlannedJob>& jobs) {
    // Temporary tables last as long as the connection, so they are created only when missing and
    // emptied on each call; a second press on the same JobImport starts clean.
    for (const QString& sql : {kStageTables, kStageRows, kStageRowsIndex}) m_own.execute(sql);
    m_own.execute(QStringLiteral("DELETE FROM temp.tw_import_jobs"));
    m_own.execute(QStringLiteral("DELETE FROM temp.tw_import_rows"));
    // Skipped jobs are left out, so pos, the index json_each gives each element, counts written
    // jobs only: the plan A Append, B Skip, C Replace becomes [["A",0],["C",1]], giving A pos 0
    // and C pos 1 with replace 1, the indices importJobs uses in `writing`.
    QJsonArray planned;
    for (const PlannedJob& job : jobs) {
        if (job.action == JobAction::Skip) continue;
        planned.append(QJsonArray{job.job, job.action == JobAction::Replace ? 1 : 0});
    }
    // The whole plan travels as one bound JSON text, so no job number is spliced into SQL; the key
    // ignores letter case, so two planned jobs differing only in case fail this insert.
    m_own.execute(
        QStringLiteral("INSERT INTO temp.tw_import_jobs (job, pos, replace) SELECT "
                       "json_extract(value, '$[0]'), key, json_extract(value, '$[1]') "
                       "FROM json_each(?)"),
        {db::Value(QString::fromUtf8(QJsonDocument(planned).toJson(QJsonDocument::Compact)))});
    // The source is read once, row by row in its own order (the cross join
    // keeps it the outer loop), each row finding its job by the key.
    const QString table = db::quoteIdentifier(mapping.table);
    QStringList sources;
    for (int i = 0; i < kImportFields; ++i) {
        const QString source = table + QLatin1Char('.') + db::quoteIdentifier(mapping.fields[i]);
        // No stored text ends in a blank.
        sources << (importFields()[i].type == FieldType::Text
                        ? QStringLiteral("rtrim(%1)").arg(source)
                        : source);
    }
    // A source row is staged only when its trimmed job number matches a staged job, and takes that
    // job's pos; rows of skipped or unplanned jobs are not copied.
    m_own.execute(QStringLiteral("INSERT INTO temp.tw_import_rows (pos, %1) SELECT j.pos, %2 "
                                 "FROM %3.%4 CROSS JOIN temp.tw_import_jobs j "
                                 "WHERE j.job = %5")
                      .arg(stagedColumns(), sources.join(QStringLiteral(", ")), kSource, table,
                           jobCondition(mapping)));
}

std::optional<ImportFailure> JobImport::importJobs(const ImportMapping& mapping,
                                                   const std::vector<PlannedJob>& jobs,
                                                   const JobsWritten& written) {
    // The jobs written, in the order of their staged positions.
    std::vector<const PlannedJob*> writing;
    // writing[i] is the job staged at pos i.
    for (const PlannedJob& planned : jobs)
        if (planned.action != JobAction::Skip) writing.push_back(&planned);
    // A press that cannot begin, or whose end fails, fails at its first job.
    const QString first =
        writing.empty() ? (jobs.empty() ? QString() : jobs.front().job) : writing.front()->job;
    // INFO's target columns in importFields() order, matching the staged c0 to c13 one to one.
    QStringList targets;
    for (const ImportField& field : importFields()) targets << QString::fromLatin1(field.field);
    const QString columns = targets.join(QStringLiteral(", "));
    // Writes the positions from `from` up to, not including, `to`: Replace jobs lose their own
    // rows first, then the staged rows go in by job position and, within a job, in the order they
    // were staged.
    const auto writeJobs = [&](int from, int to) {
        m_own.execute(QStringLiteral("delete from main.info where fnumber in (select job from "
                                     "temp.tw_import_jobs where replace and pos >= ? and pos < ?)"),
                      {db::Value::fromLong(from), db::Value::fromLong(to)});
        m_own.execute(QStringLiteral("insert into main.info (%1) select %2 from "
                                     "temp.tw_import_rows where pos >= ? and pos < ? "
                                     "order by pos, rowid")
                          .arg(columns, stagedColumns()),
                      {db::Value::fromLong(from), db::Value::fromLong(to)});
    };
    try {
        requireSourceNames(mapping);
        stage(mapping, jobs);
        // The source is read already: the write lock lasts as long as the
        // rows take to write. The jobs go in runs that double from one job
        // up to kLongestRun, so that a short import shows each job and a long
        // one costs few statements.
        db::Transaction transaction(m_workspace);
        const int count = static_cast<int>(writing.size());
        // Runs hold 1, 2, 4 and so on up to 256 jobs: with 10 jobs they are [0,1), [1,3), [3,7)
        // and [7,10), and `written` gets 1, 3, 7 and 10.
        for (int from = 0, run = 1; from < count; run = std::min(2 * run, kLongestRun)) {
            const int to = std::min(count, from + run);
            // After a failed run the same positions are retried one job at a time in the
            // still-open transaction to name the first job failing alone; if each succeeds alone,
            // the run's first job is named with the run's error, and either return skips commit().
            try {
                writeJobs(from, to);
            } catch (const db::DbError& error) {
                // Job by job, as far as the first whose rows fail.
                for (int pos = from; pos < to; ++pos) {
                    try {
                        writeJobs(pos, pos + 1);
                    } catch (const db::DbError& jobError) {
                        return ImportFailure{writing[pos]->job, jobError.description()};
                    }
                }
                return ImportFailure{writing[from]->job, error.description()};
            }
            from = to;
            // Called inside the transaction, before anything is committed.
            if (written) written(from);
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        // Failures outside the runs (the name check, staging, beginning or committing the
        // transaction) are put on `first`, which is empty when the plan is.
        return ImportFailure{first, error.description()};
    }
    return std::nullopt;
}

}  // namespace supervisor
