/*
 * Sets up the data exchange test fixture and gives tests read-only helpers that open a database
 * file, query it and close it again. The test volumes are created before the office fixture's own
 * setup and released only after its teardown, so the "/" volume is listed for the fixture's whole
 * life. Each helper opens and closes its own workspace per call, so every result shows the file as
 * it stands at that moment.
 */
#include "ExchangeFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeNames.h"
#include "platform/db/Workspace.h"
#include "supervisor/exchange/ExchangeWindows.h"

void ExchangeTest::SetUp() {
    // Made before OfficeTest::SetUp and reset after OfficeTest::TearDown, the reverse order of
    // teardown.
    volumes = std::make_unique<support::TestVolumes>(std::vector<ui::Volume>{{"/", "system"}});
    OfficeTest::SetUp();
}

void ExchangeTest::TearDown() {
    OfficeTest::TearDown();
    volumes.reset();
}

void ExchangeTest::registerWindows(supervisor::WindowRegistry& registry) {
    supervisor::registerExchangeWindows(registry);
}

QStringList ExchangeTest::storedRows(const QString& path, const QString& table) {
    db::Workspace workspace("Read");
    db::Database database = workspace.openDatabase(path);
    QStringList fields;
    for (const db::FieldInfo& field : database.fields(table))
        fields << QStringLiteral("quote(%1)").arg(db::quoteIdentifier(field.name));
    QStringList rows;
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                   .arg(fields.join(" || '|' || "), db::quoteIdentifier(table)),
                               db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) rows << rs.field(0).toString();
    rs.close();
    workspace.close();
    return rows;
}

QStringList ExchangeTest::tableNames(const QString& path) {
    db::Workspace workspace("Read");
    const QStringList names = workspace.openDatabase(path).tableNames();
    workspace.close();
    return names;
}

QString ExchangeTest::valueIn(const QString& path, const QString& sql) {
    db::Workspace workspace("Read");
    db::Recordset rs = workspace.openDatabase(path).openRecordset(sql, db::RecordsetType::Snapshot);
    // The placeholder lets a query with no result compare as text instead of reading a field that
    // is not there.
    const QString value = rs.eof() ? QStringLiteral("<no row>") : rs.field(0).toString();
    rs.close();
    workspace.close();
    return value;
}
