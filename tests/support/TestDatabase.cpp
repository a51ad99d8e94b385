#include "tests/support/TestDatabase.h"

#include "platform/db/Recordset.h"

namespace support {

TestDatabase::TestDatabase(const MakeDatabase& make, const std::vector<SeedRow>& seed,
                           const QString& fileName)
    : workspace(QStringLiteral("Test")), m_path(m_dir.file(fileName)) {
    make(m_path);
    database = workspace.openDatabase(m_path);
    for (const SeedRow& row : seed) database.execute(row.sql, row.params);
}

TestDatabase::~TestDatabase() {
    if (database.isOpen()) database.close();
    workspace.close();
}

long long TestDatabase::count(const QString& tableAndWhere, const db::Params& params) {
    return value(QStringLiteral("SELECT COUNT(*) FROM ") + tableAndWhere, params).toLong();
}

db::Value TestDatabase::value(const QString& sql, const db::Params& params) {
    db::Recordset rs = database.openRecordset(sql, db::RecordsetType::Snapshot, params);
    const db::Value result = rs.eof() ? db::Value::null() : rs.field(0);
    rs.close();
    return result;
}

long long TestDatabase::execute(const QString& sql, const db::Params& params) {
    return database.execute(sql, params);
}

}  // namespace support
