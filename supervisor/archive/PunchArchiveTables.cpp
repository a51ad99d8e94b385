/*
 * Names, recognises and creates the yearly punch archive tables: a name is built from a four-digit
 * year, a name is accepted only if rebuilding it from its digits gives it back, and a new table
 * copies the PUNCHES definition under the year's name.
 */
#include "supervisor/archive/PunchArchiveTables.h"

#include <QRegularExpression>

#include "core/Create.h"
#include "platform/db/Database.h"

namespace supervisor {

namespace {

const QString kPrefix = QStringLiteral("PUNCH");

}  // namespace

QString punchArchiveName(int year) {
    if (year < 1000 || year > 9999) return {};
    return kPrefix + QString::number(year);
}

bool isPunchArchiveName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("\\APUNCH[0-9]{4}\\z"));
    // The round trip rejects names such as PUNCH0999: the digits give 999, which is below 1000, so
    // the rebuilt name is empty and unequal.
    return pattern.match(name).hasMatch() && punchArchiveName(name.mid(5).toInt()) == name;
}

bool hasPunchArchive(const db::Database& database, int year) {
    const QString name = punchArchiveName(year);
    return !name.isEmpty() && database.tableNames().contains(name, Qt::CaseSensitive);
}

void createPunchArchive(db::Database& database, int year) {
    db::TableDef table;
    for (const db::TableDef& production : productionTables())
        if (production.name == QLatin1String("PUNCHES")) table = production;
    table.name = punchArchiveName(year);
    database.createTable(table);
}

}  // namespace supervisor
