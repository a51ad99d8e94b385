#include "core/Create.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeNames.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

namespace {

using db::FieldType;

db::FieldDef text(const char* name, int size) {
    return {QString::fromLatin1(name), FieldType::Text, size};
}
db::FieldDef typed(const char* name, FieldType type) { return {QString::fromLatin1(name), type}; }
db::FieldDef counter(const char* name) {
    return {QString::fromLatin1(name), FieldType::Long, 0, true};
}

std::vector<db::TableDef> buildTables() {
    constexpr FieldType Bool = FieldType::Bool, Byte = FieldType::Byte,
                        Integer = FieldType::Integer, Long = FieldType::Long,
                        Currency = FieldType::Currency, Single = FieldType::Single,
                        Double = FieldType::Double, Date = FieldType::Date, Memo = FieldType::Memo;
    return {
        {QStringLiteral("PUNCHES"),
         {text("FEMPLOYEE", 6), text("FJOB", 10), typed("FAITEMS", Long), typed("FBITEMS", Long),
          text("FINOUT", 10), typed("FTIME", Date), typed("FTROUBLE1", Bool),
          typed("FTROUBLE2", Bool), typed("FTROUBLE3", Bool), typed("FTROUBLE4", Bool),
          text("FJOBBABBLE", 80), typed("FSTATION", Integer), text("FSTATIONTYPE", 15),
          typed("FCLEARED", Bool), typed("FSUPERVISOR", Bool), typed("FAUTOLOG", Bool)}},
        {QStringLiteral("CUTS"),
         {text("FEMPLOYEE", 6), text("FJOB", 10), typed("FTIME", Date), typed("FSTATION", Long),
          text("FMATERIAL", 30), typed("FUN_PLY", Single), typed("FIN_PLY", Single),
          typed("FTOT_PLY", Single), typed("FTOT_UNITS", Single), typed("FPRICE", Currency)}},
        {QStringLiteral("INFO"),
         {text("FNUMBER", 10), text("FDUP", 3), text("FINVNO", 10), text("FDESCRIPT", 50),
          typed("FMONEY", Currency), typed("FMINPER", Double), typed("FPRI", Byte),
          typed("FPERSONS", Long), typed("FGROUP", Long), typed("FQTY", Double),
          typed("FREM", Double), typed("FFINISH", Bool), typed("FDATE", Date),
          typed("FBEGIN", Date), typed("FCUT", Bool), typed("FCOST", Currency),
          typed("FINCOME", Currency), typed("FCLOSDATE", Date)}},
        {QStringLiteral("INVENTORY"),
         {text("FINVID", 10), text("FDESCRIPT", 30), typed("FITEMS", Double),
          typed("FUSED", Double)}},
        {QStringLiteral("INVID"),
         {counter("FINDEX"), text("FINVID", 10), text("FMATERIAL", 30), text("FSTEP", 70),
          typed("FSTEPORDER", Long), typed("FINCHES", Double), typed("FCUTSHEET", Bool),
          typed("FSTRIPCUTSHEET", Bool), typed("FQTY", Long), text("FCOLOR", 15),
          typed("FMONEY", Currency), typed("FMINPER", Double), typed("FPri", Byte)}},
        {QStringLiteral("MATIND"),
         {text("FMATERIAL", 30), typed("FPRICE", Currency), typed("FINCHES", Bool),
          typed("FINSTOCK", Double)}},
        {QStringLiteral("EMPLOY"),
         {text("FID", 6), text("FNAME", 25), text("FSOC_SEC_NO", 11), typed("FPAYGROUP", Long),
          text("FPHONE", 14), typed("FACTIVE", Bool)}},
        {QStringLiteral("BRKDWN"),
         {text("FINVID", 10), text("FMATERIAL", 30), text("FCOLOR", 30), text("FQTY", 10),
          text("FLENGTH", 10), text("FORDER", 50)}},
        {QStringLiteral("STEP"), {counter("FINDEX"), text("FSTEP", 50), text("FMATERIAL", 50)}},
        {QStringLiteral("WORK"), {text("FDESCRIPT", 80)}},
        {QStringLiteral("SPECS"),
         {text("FJOB", 10), text("FCOMPANY", 30), typed("FCOMMENTS", Memo), text("FCALC1", 10),
          text("FCALC2", 10), text("FCALC3", 10), text("FINSPECT", 25), typed("FDATE", Date),
          text("FPASS", 4)}},
    };
}

// The indexes, each for the queries it serves (bench/README.md has their
// plans and figures). A station's open punches are few at any time, so they
// have an index of their own that holds only them: it serves choosing an
// employee, the punch-out's clearing, the clocked-in check and view, and
// costs nothing for the cleared rows that make up the history.
std::vector<db::IndexDef> buildIndexes() {
    auto index = [](const char* name, const char* table, QStringList fields,
                    const char* where = "") {
        return db::IndexDef{QString::fromLatin1(name), QString::fromLatin1(table),
                            std::move(fields), QString::fromLatin1(where)};
    };
    return {
        index("PUNCHES_OPEN", "PUNCHES", {"FEMPLOYEE", "FJOB"}, "FCLEARED = 0"),
        index("PUNCHES_FJOB", "PUNCHES", {"FJOB"}),  // a job's punches: job figures, histories
        // The punches of a time range: the punch selection's count, the punch
        // editor's list. Every punch has a time, so the condition leaves none
        // out; it only keeps the planner from walking the whole index in time
        // order for a query with no range on FTIME (an employee's history).
        index("PUNCHES_FTIME", "PUNCHES", {"FTIME"}, "FTIME IS NOT NULL"),
        // An employee's cleared punches: the history, with the open ones of
        // PUNCHES_OPEN. Partial, so that the open-punch queries keep theirs.
        index("PUNCHES_EMPLOYEE", "PUNCHES", {"FEMPLOYEE"}, "FCLEARED IS NOT 0"),
        index("CUTS_FJOB", "CUTS", {"FJOB"}),        // a job's cuts: material cost, cut history
        index("INFO_FNUMBER", "INFO", {"FNUMBER"}),  // a job's splits
        // The open splits, few at any time: the stations' list of jobs to punch in on.
        index("INFO_OPEN", "INFO", {"FNUMBER"}, "FFINISH = 0"),
        // An item's jobs: new job entry's proposals from the item's earliest job.
        index("INFO_FINVNO", "INFO", {"FINVNO"}),
        index("INVID_FINVID", "INVID", {"FINVID"}),          // an item's bill of materials
        index("MATIND_FMATERIAL", "MATIND", {"FMATERIAL"}),  // a material by name
        index("SPECS_FJOB", "SPECS", {"FJOB"}),              // a job's specification sheet
    };
}

// The file's PRAGMA user_version: 1 once its tables have the current
// definitions (yes/no fields False when unset) and no yes/no field is empty.
constexpr int kFileVersion = 1;

int fileVersion(db::Database& database) {
    db::Recordset rs =
        database.openRecordset(QStringLiteral("PRAGMA user_version"), db::RecordsetType::Snapshot);
    return rs.eof() ? 0 : rs.field(0).toLong();
}

void setFileVersion(db::Database& database) {
    database.execute(QStringLiteral("PRAGMA user_version = %1").arg(kFileVersion));
}

bool hasTable(const QStringList& names, const QString& table) {
    return names.contains(table, Qt::CaseInsensitive);
}

QStringList missingIndexes(db::Database& database) {
    const QStringList present = database.indexNames();
    QStringList missing;
    for (const db::IndexDef& index : productionIndexes())
        if (!present.contains(index.name, Qt::CaseInsensitive)) missing << index.name;
    return missing;
}

bool upToDate(db::Database& database) {
    return hasTable(database.tableNames(), specsTable().name) &&
           fileVersion(database) >= kFileVersion && missingIndexes(database).isEmpty();
}

// The production table whose rows a table holds: itself, or PUNCHES for a
// yearly punch archive and INFO for a yearly job archive.
const db::TableDef* rowsOf(const QString& table) {
    for (const db::TableDef& def : productionTables())
        if (def.name.compare(table, Qt::CaseInsensitive) == 0) return &def;
    // Only the archives' own names: "PUNCHLIST" or "INFO_OLD" are no archive.
    static const QRegularExpression archive(QStringLiteral("^(PUNCH|INFO)[0-9]{4}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = archive.match(table);
    if (!match.hasMatch()) return nullptr;
    const auto& tables = productionTables();
    return match.captured(1).compare(QLatin1String("PUNCH"), Qt::CaseInsensitive) == 0 ? &tables[0]
                                                                                       : &tables[2];
}

// Rows written before yes/no fields had their default: their empty ones become False.
void clearEmptyBools(db::Database& database) {
    for (const QString& table : database.tableNames()) {
        const db::TableDef* def = rowsOf(table);
        if (!def) continue;
        QStringList present;
        for (const db::FieldInfo& field : database.fields(table)) present << field.name;
        QStringList sets, empties;
        for (const db::FieldDef& field : def->fields) {
            if (field.type != db::FieldType::Bool ||
                !present.contains(field.name, Qt::CaseInsensitive))
                continue;
            const QString name = db::quoteIdentifier(field.name);
            sets << QStringLiteral("%1 = coalesce(%1, 0)").arg(name);
            empties << QStringLiteral("%1 IS NULL").arg(name);
        }
        if (sets.isEmpty()) continue;
        database.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(db::quoteIdentifier(table), sets.join(QStringLiteral(", ")),
                                  empties.join(QStringLiteral(" OR "))));
    }
}

void upgradeIn(db::Database& database) {
    if (!hasTable(database.tableNames(), specsTable().name)) database.createTable(specsTable());
    if (fileVersion(database) < kFileVersion) {
        clearEmptyBools(database);
        for (const db::TableDef& table : productionTables()) database.refreshTableDefinition(table);
        setFileVersion(database);
    }
    for (const db::IndexDef& index : productionIndexes()) database.createIndex(index);
}

void removeFile(const QString& path) {
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

}  // namespace

const std::vector<db::IndexDef>& productionIndexes() {
    static const std::vector<db::IndexDef> indexes = buildIndexes();
    return indexes;
}

const std::vector<db::TableDef>& productionTables() {
    static const std::vector<db::TableDef> tables = buildTables();
    return tables;
}

const db::TableDef& specsTable() { return productionTables().back(); }

QString databaseExistsMessage(const QString& path) {
    return QStringLiteral("'") + path + QStringLiteral("' already exists");
}

bool createDatabase(const QString& path) {
    try {
        buildDatabase(path);
    } catch (const db::DbError& error) {
        if (error.number() != db::kErrDatabaseExists) throw;
        ui::msgBox(databaseExistsMessage(path));
        return false;
    }
    return true;
}

void buildDatabase(const QString& path) {
    db::Workspace workspace(QStringLiteral("Create Database"));
    db::Database database;
    try {
        database = workspace.createDatabase(path);
    } catch (const db::DbError& error) {
        if (error.number() == db::kErrDatabaseExists) throw;
        // Tried once more; a second failure goes to the caller as it is.
        database = workspace.createDatabase(path);
    }
    // All or nothing: a file with only some of the tables would be refused by
    // every program, and a second try would find it "already exists".
    try {
        workspace.beginTrans();
        for (const db::TableDef& table : productionTables()) database.createTable(table);
        for (const db::IndexDef& index : productionIndexes()) database.createIndex(index);
        setFileVersion(database);
        workspace.commitTrans();
    } catch (...) {
        workspace.close();
        removeFile(path);
        throw;
    }
    database.close();
    workspace.close();
}

void upgradeDatabase(const QString& path) {
    db::Workspace workspace(QStringLiteral("Upgrade Database"));
    try {
        db::Database database = workspace.openDatabase(path);
        if (upToDate(database)) {
            workspace.close();
            return;
        }
        workspace.beginTrans();
        upgradeIn(database);
        workspace.commitTrans();
    } catch (const db::DbError&) {
        // Read-only, busy or held elsewhere: the file works on as it is.
    }
    workspace.close();
}
