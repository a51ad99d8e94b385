/*
 * Checks how archive table names are parsed, built and quoted, and how archive tables are created,
 * listed and dropped in a database built from the production schema. Parsing is driven by tables
 * of cases, where a missing kind means the name must be refused. The stored-name form takes only
 * capitals and exactly four ASCII digits, while the chooser form also takes all lower case.
 * Created tables are compared with the CREATE text SQLite keeps for INFO or PUNCHES, so an archive
 * is shown to keep their column definitions rather than only their names.
 */
#include <optional>

#include <gtest/gtest.h>

#include "core/Create.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeNames.h"
#include "supervisor/archive/ArchiveTable.h"
#include "supervisor/archive/ArchiveTables.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/TestDatabase.h"

namespace {

using supervisor::ArchiveKind;
using supervisor::ArchiveTable;

// One expected parse: the name given, the kind it must yield, and the year, which is read only
// when kind is set.
struct NameCase {
    QString name;
    std::optional<ArchiveKind> kind;  // nullopt: not an archive name
    int year = 0;
};

class ArchiveTableTest : public support::CoreTest {
protected:
    // Reads the CREATE TABLE text SQLite keeps in sqlite_master, with the table name bound as a
    // parameter, so definitions can be compared as written.
    QString storedText(const QString& table) {
        return database
            .value("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?",
                   {db::Value(table)})
            .toString();
    }

    // A fresh fixture is made for each test, so each test gets its own database where INFO and
    // PUNCHES exist with their real definitions.
    support::TestDatabase database{support::productionSchema()};
};

TEST_F(ArchiveTableTest, StoredNamesAreReadBackOnlyInTheirExactForm) {
    // Accepted: a kind prefix and exactly four digits, so INFO0999 gives year 999. Refused: other
    // case, three or five digits, spaces, extra prefix or suffix, non-ASCII digits, and text that
    // would end an identifier.
    const std::vector<NameCase> cases = {
        {"INFO2003", ArchiveKind::Job, 2003},
        {"PUNCH2002", ArchiveKind::Punch, 2002},
        {"INFO0999", ArchiveKind::Job, 999},
        {"INFO", {}},
        {"PUNCHES", {}},
        {"info2003", {}},
        {"Info2003", {}},
        {"INFO203", {}},
        {"INFO20031", {}},
        {"INFO2003 ", {}},
        {" INFO2003", {}},
        {"INFO 2003", {}},
        {"MYINFO2003", {}},
        {"INFOS", {}},
        {"PUNCHES2002", {}},
        {QString::fromUtf8("INFO２００３"), {}},  // digits, but not ASCII ones
        {QString::fromUtf8("INFO٢٠٠٣"), {}},
        {"INFO2003\"; DROP TABLE INFO; --", {}},
        {"INFO'2003", {}},
        {"", {}},
    };
    for (const NameCase& c : cases) {
        const std::optional<ArchiveTable> table = ArchiveTable::fromName(c.name);
        // ASSERT leaves the test at the first wrong acceptance, because the checks below
        // dereference the optional.
        ASSERT_EQ(table.has_value(), c.kind.has_value()) << c.name.toStdString();
        if (!table) continue;
        EXPECT_EQ(table->kind(), *c.kind) << c.name.toStdString();
        EXPECT_EQ(table->year(), c.year) << c.name.toStdString();
        // The name reads back unchanged, so a parsed table names the very table it came from.
        EXPECT_EQ(table->name(), c.name);
    }
}

TEST_F(ArchiveTableTest, TheChooserTableIsALowerOrUpperCaseJobArchiveName) {
    // Only all lower or all upper case is taken here; mixed case, another kind or anything after
    // the four digits is refused.
    const std::vector<NameCase> cases = {
        {"info2002", ArchiveKind::Job, 2002},
        {"INFO2002", ArchiveKind::Job, 2002},
        {"Info2002", {}},
        {"info", {}},
        {"INFO", {}},
        {"", {}},
        {"info20x2", {}},
        {"info2002 ", {}},
        {"punch2002", {}},
        {"info2002; drop table info", {}},
        {"info2002\" OR 1=1 --", {}},
    };
    for (const NameCase& c : cases) {
        const std::optional<ArchiveTable> table = ArchiveTable::fromChooserTable(c.name);
        ASSERT_EQ(table.has_value(), c.kind.has_value()) << c.name.toStdString();
        if (table) {
            EXPECT_EQ(table->year(), c.year);
        }
    }
}

TEST_F(ArchiveTableTest, NamesAreBuiltInCapitalsAndQuotedAsIdentifiers) {
    const ArchiveTable jobs(ArchiveKind::Job, 2003);
    EXPECT_EQ(jobs.name(), "INFO2003");
    // quoted() wraps the name in double quotes, the SQL form for an identifier.
    EXPECT_EQ(jobs.quoted(), "\"INFO2003\"");
    EXPECT_EQ(jobs.chooserTable(), "info2003");
    EXPECT_EQ(ArchiveTable(ArchiveKind::Punch, 2002).name(), "PUNCH2002");
    // Years are padded to four digits, so 7 gives INFO0007.
    EXPECT_EQ(ArchiveTable(ArchiveKind::Job, 7).name(), "INFO0007");
    // 10000 and -1 do not fit four digits, so construction throws instead of building a name that
    // would not parse back.
    EXPECT_THROW(ArchiveTable(ArchiveKind::Job, 10000), std::out_of_range);
    EXPECT_THROW(ArchiveTable(ArchiveKind::Job, -1), std::out_of_range);
}

// The archive keeps INFO's columns as the schema defines them, and its
// archive time: an archive written by CREATE TABLE AS would lose the types,
// checks and collations.
TEST_F(ArchiveTableTest, AJobArchiveHasTheColumnsOfInfoAndItsArchiveTime) {
    const ArchiveTable table(ArchiveKind::Job, 2026);
    supervisor::createArchiveTable(database.database, table);

    // Expected: INFO's fields in their order, then one Date column named archived, appended last.
    std::vector<db::FieldInfo> expected = database.database.fields("INFO");
    expected.push_back({"archived", db::FieldType::Date, 0, false});
    const std::vector<db::FieldInfo> fields = database.database.fields("INFO2026");
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].type, expected[i].type) << fields[i].name.toStdString();
        EXPECT_EQ(fields[i].size, expected[i].size) << fields[i].name.toStdString();
        // autoIncrement is not compared with INFO, but must be false on every archive column.
        EXPECT_FALSE(fields[i].autoIncrement);
    }

    // The expected text is INFO's own: the closing parenthesis goes, only the quoted table name
    // changes, and the archived column is added before the parenthesis returns.
    QString infoText = storedText("INFO");
    ASSERT_TRUE(infoText.endsWith(')'));
    infoText.chop(1);
    infoText.replace("\"INFO\"", "\"INFO2026\"");
    EXPECT_EQ(storedText("INFO2026"),
              infoText + ", " + db::columnDefinition({"archived", db::FieldType::Date}) + ")");
    // A collation on INFO's columns must survive into the archive.
    EXPECT_TRUE(storedText("INFO2026").contains("COLLATE NOCASE"));
    // Indexes are not copied with the table.
    EXPECT_EQ(database.count("sqlite_master WHERE type = 'index' AND tbl_name = 'INFO2026'"), 0);

    // The checks hold: an overlong job number and a date that is none are refused.
    EXPECT_THROW(database.execute("INSERT INTO INFO2026 (FNUMBER) VALUES ('J12345678901')"),
                 db::DbError);
    EXPECT_THROW(database.execute("INSERT INTO INFO2026 (FNUMBER, archived) VALUES ('J1', 'x')"),
                 db::DbError);
}

TEST_F(ArchiveTableTest, APunchArchiveHasTheColumnsOfPunches) {
    supervisor::createArchiveTable(database.database, ArchiveTable(ArchiveKind::Punch, 2025));
    // A punch archive takes PUNCHES' text with only the table name changed; unlike a job archive,
    // it gets no archived column.
    QString punches = storedText("PUNCHES");
    punches.replace("\"PUNCHES\"", "\"PUNCH2025\"");
    EXPECT_EQ(storedText("PUNCH2025"), punches);
}

TEST_F(ArchiveTableTest, OnlyTablesNamedByTheBuilderAreListedInYearOrder) {
    // Names that only look like archive names, some with quotes; quoteIdentifier creates each
    // exactly as written.
    for (const char* name :
         {"INFO2002", "INFO1999", "MYINFO2000", "INFOS", "INFO2001x", "INFO 2003",
          "INFO2004\"; DROP TABLE INFO; --", "info's 2005", "PUNCH2001", "PUNCHES2001", "INFO2000"})
        database.execute(QString("CREATE TABLE %1 (FNUMBER TEXT)").arg(db::quoteIdentifier(name)));

    QList<int> years;
    for (const ArchiveTable& table : supervisor::archiveTables(database.database, ArchiveKind::Job))
        years << table.year();
    // Years come back in ascending order whatever the creation order, and neither punch table
    // shows in the job list.
    EXPECT_EQ(years, QList<int>({1999, 2000, 2002}));
    years.clear();
    for (const ArchiveTable& table :
         supervisor::archiveTables(database.database, ArchiveKind::Punch))
        years << table.year();
    EXPECT_EQ(years, QList<int>({2001}));
}

TEST_F(ArchiveTableTest, AnEmptyArchiveIsDroppedAndOneWithRowsIsKept) {
    const ArchiveTable empty(ArchiveKind::Job, 2024), kept(ArchiveKind::Job, 2025);
    supervisor::createArchiveTable(database.database, empty);
    supervisor::createArchiveTable(database.database, kept);
    database.execute("INSERT INTO INFO2025 (FNUMBER) VALUES ('J1')");

    // The return is true only when a table was dropped.
    EXPECT_TRUE(supervisor::dropArchiveTableIfEmpty(database.database, empty));
    EXPECT_FALSE(supervisor::dropArchiveTableIfEmpty(database.database, kept));
    // Gone already: nothing to drop, and no error.
    EXPECT_FALSE(supervisor::dropArchiveTableIfEmpty(database.database, empty));
    // The live INFO table must be left alone.
    const QStringList names = database.database.tableNames();
    EXPECT_FALSE(names.contains("INFO2024"));
    EXPECT_TRUE(names.contains("INFO2025"));
    EXPECT_TRUE(names.contains("INFO"));
}

}  // namespace
