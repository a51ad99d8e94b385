/*
 * Works on the yearly archive tables of one database file. It finds them by name through
 * ArchiveTable, builds their definitions from the production INFO or PUNCHES definition, and
 * creates or drops them. archivedColumns and archiveTableDef read the same field list in the same
 * order. An archive table's leading columns therefore line up with the production table's for a
 * positional INSERT ... SELECT, and job archives add their date field after them.
 */
#include "supervisor/archive/ArchiveTables.h"

#include <algorithm>
#include <stdexcept>

#include "core/Create.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeNames.h"

namespace supervisor {

std::vector<ArchiveTable> archiveTables(const db::Database& database, ArchiveKind kind) {
    std::vector<ArchiveTable> tables;
    for (const QString& name : database.tableNames()) {
        const std::optional<ArchiveTable> table = ArchiveTable::fromName(name);
        // Names of the other kind, and names not of the archive form, are skipped.
        if (table && table->kind() == kind) tables.push_back(*table);
    }
    // The engine lists tables in creation order, which the user cannot see.
    std::sort(tables.begin(), tables.end(),
              [](const ArchiveTable& a, const ArchiveTable& b) { return a.year() < b.year(); });
    return tables;
}

bool hasTableNamedExactly(const db::Database& database, const ArchiveTable& table) {
    return database.tableNames().contains(table.name(), Qt::CaseSensitive);
}

bool hasArchiveTable(const db::Database& database, const ArchiveTable& table) {
    // Unlike hasTableNamedExactly, this also matches a table stored as "info2003".
    return database.tableNames().contains(table.name(), Qt::CaseInsensitive);
}

const db::TableDef& archivedRowsTable(ArchiveKind kind) {
    const QString name =
        kind == ArchiveKind::Job ? QStringLiteral("INFO") : QStringLiteral("PUNCHES");
    for (const db::TableDef& table : productionTables())
        if (table.name == name) return table;
    // Reached only when productionTables() has no table of exactly that name; the comparison is
    // case sensitive.
    throw std::logic_error("the production schema lacks an archived table");
}

QString archivedColumns(ArchiveKind kind) {
    QStringList columns;
    for (const db::FieldDef& field : archivedRowsTable(kind).fields)
        columns << db::quoteIdentifier(field.name);
    return columns.join(QStringLiteral(", "));
}

db::TableDef archiveTableDef(const ArchiveTable& table) {
    db::TableDef def{table.name(), archivedRowsTable(table.kind()).fields};
    // Appended after the copied fields, so the production columns keep their positions at the
    // front.
    if (table.kind() == ArchiveKind::Job)
        def.fields.push_back({kArchivedField, db::FieldType::Date});
    return def;
}

void createArchiveTable(db::Database& database, const ArchiveTable& table) {
    database.createTable(archiveTableDef(table));
}

void dropArchiveTable(db::Database& database, const ArchiveTable& table) {
    database.execute(QStringLiteral("DROP TABLE %1").arg(table.quoted()));
}

bool dropArchiveTableIfEmpty(db::Database& database, const ArchiveTable& table) {
    try {
        // LIMIT 1 reads at most one row, since only emptiness matters.
        db::Recordset rows =
            database.openRecordset(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table.quoted()),
                                   db::RecordsetType::Snapshot);
        // Any row means the table is kept.
        if (!rows.eof()) return false;
        // Closed first, so no recordset is still open on the table that is dropped.
        rows.close();
        dropArchiveTable(database, table);
        return true;
    } catch (const db::DbError&) {
        // Busy or held elsewhere: the next list finds it empty and drops it then.
        return false;
    }
}

}  // namespace supervisor
