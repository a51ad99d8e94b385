/*
 * Copies the exported tables from the live database into a freshly built file. copyTables opens
 * the new file in a workspace of its own and drops its indexes. It attaches a snapshot of the live
 * file as schema "live" and copies each table with one INSERT ... SELECT inside one transaction.
 * It then detaches the snapshot and rebuilds the indexes in a second transaction. The optional
 * watcher is told each step along with the table's place in exportedTables, and exportDatabase
 * wraps all of this in a staged file that takes the target name only after the copy returns.
 */
#include "supervisor/exchange/ExportCopy.h"

#include "core/Create.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/TypeNames.h"
#include "platform/db/Workspace.h"
#include "platform/files/StagedFile.h"

namespace supervisor {

namespace {

const QString kLive = QStringLiteral("live");

// An exported name missing from the schema throws, which ends the copy's transaction like any
// other failure.
const db::TableDef& tableDef(const QString& name) {
    for (const db::TableDef& table : productionTables())
        if (table.name == name) return table;
    throw db::DbError(db::kErrNoSuchTable, QStringLiteral("Could not find table '%1'.").arg(name));
}

// The names come from the schema, quoted; no value is spliced.
QString copyStatement(const db::TableDef& table) {
    QStringList fields;
    for (const db::FieldDef& field : table.fields) fields << db::quoteIdentifier(field.name);
    const QString list = fields.join(QStringLiteral(", "));
    const QString name = db::quoteIdentifier(table.name);
    // %2 is filled in both places it appears, and ORDER BY rowid inserts rows in their stored
    // order. For a table T with fields A and B: INSERT INTO main.T (A, B) SELECT A, B FROM live.T
    // ORDER BY rowid, with each name quoted.
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 ORDER BY rowid")
        .arg(name, list, kLive);
}

// Closes the workspace (rolling back what is open) however the copy ends.
class WorkspaceScope {
public:
    explicit WorkspaceScope(const QString& name) : workspace(name) {}
    ~WorkspaceScope() { workspace.close(); }
    WorkspaceScope(const WorkspaceScope&) = delete;
    WorkspaceScope& operator=(const WorkspaceScope&) = delete;
    db::Workspace workspace;
};

}  // namespace

const QStringList& exportedTables() {
    static const QStringList tables = {
        QStringLiteral("PUNCHES"),   QStringLiteral("CUTS"),   QStringLiteral("INFO"),
        QStringLiteral("INVENTORY"), QStringLiteral("INVID"),  QStringLiteral("MATIND"),
        QStringLiteral("WORK"),      QStringLiteral("EMPLOY"),
    };
    return tables;
}

void copyTables(const QString& newFile, const QString& liveFile, const CopyWatcher& watcher) {
    const auto watch = [&](CopyStep step, int table) {
        if (watcher) watcher(step, table);
    };
    WorkspaceScope scope(QStringLiteral("Export"));
    db::Database copy = scope.workspace.openDatabase(newFile);
    // Rows go into tables without indexes, which are built after them: one
    // pass per index instead of an index entry per row.
    for (const db::IndexDef& index : productionIndexes())
        copy.execute(
            QStringLiteral("DROP INDEX IF EXISTS %1").arg(db::quoteIdentifier(index.name)));
    watch(CopyStep::Reading, 0);
    copy.attachSnapshot(liveFile, kLive);
    try {
        db::Transaction transaction(scope.workspace);
        watch(CopyStep::Begun, 0);
        const QStringList& tables = exportedTables();
        for (int k = 0; k < tables.size(); ++k) {
            watch(CopyStep::BeforeTable, k);
            copy.execute(copyStatement(tableDef(tables[k])));
            watch(CopyStep::TableCopied, k);
        }
        transaction.commit();
    } catch (...) {
        // The transaction has ended; the snapshot goes before the error goes on.
        try {
            // A failing detach is ignored so that the copy's own error is the one rethrown.
            copy.detach(kLive);
        } catch (const db::DbError&) {
        }
        throw;
    }
    copy.detach(kLive);
    // The step carries the table count as its table number and is reported only after the snapshot
    // is detached.
    watch(CopyStep::Committed, static_cast<int>(exportedTables().size()));
    db::Transaction transaction(scope.workspace);
    for (const db::IndexDef& index : productionIndexes()) copy.createIndex(index);
    transaction.commit();
}

void exportDatabase(const QString& target, const QString& liveFile, files::Replace replace,
                    const CopyWatcher& watcher) {
    files::StagedFile file(target, replace);
    buildDatabase(file.temporaryPath());
    copyTables(file.temporaryPath(), liveFile, watcher);
    // The staged file takes the target name only if building and copying both returned.
    file.commit();
}

}  // namespace supervisor
