#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/db/Workspace.h"
#include "tests/support/TempDir.h"

namespace support {

// A row to add to a fresh database: SQL with `?` parameters and their values.
struct SeedRow {
    QString sql;
    db::Params params;
};

// Makes the tables of a new file at `path` (the production schema:
// productionSchema() of CoreFixtures.h).
using MakeDatabase = std::function<void(const QString& path)>;

// A fresh database file in a temporary folder: made by `make`, then the seed
// rows added. The test's own workspace ("Test") holds it open; count, value
// and execute go through it, so they see what is committed on the file, as
// another program would.
class TestDatabase {
public:
    explicit TestDatabase(const MakeDatabase& make, const std::vector<SeedRow>& seed = {},
                          const QString& fileName = "plant.twk");
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.file(name); }

    // Rows of "TABLE [WHERE ...]".
    long long count(const QString& tableAndWhere, const db::Params& params = {});
    // The first field of the first row, Null when there is none.
    db::Value value(const QString& sql, const db::Params& params = {});
    // Runs a statement; the rows it changed.
    long long execute(const QString& sql, const db::Params& params = {});
    // Overwrites the first page of the table with garbage, as a failing disk
    // would: reading or writing the table then fails with the engine's
    // "database disk image is malformed". The rest of the file stays usable.
    void damageTable(const QString& table);

    db::Workspace workspace;
    db::Database database;

private:
    TempDir m_dir;
    QString m_path;
};

}  // namespace support
