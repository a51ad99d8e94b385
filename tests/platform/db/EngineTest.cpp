/*
 * Runs the database layer's tests against real files, mostly an EngineFile fixture, on which the
 * tests open workspaces, databases and record sets. Each test compares the error numbers that
 * errorOf catches with the db constants. A second workspace on the same path acts as another user.
 * shell runs the sqlite3 command-line program on the file, showing that checks, defaults and case
 * rules are stored in the file and not only applied by this layer. readFile and writeFile handle
 * raw bytes so a test can show that a refused file was left as it was.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

#include "EngineFile.h"
#include "tests/support/TempDir.h"

using support::errorOf;
using support::TempDir;

using db::Recordset;
using db::RecordsetType;
using db::Value;

namespace {

// Returns the bytes exactly as they are on disk, so a test can show that a refused file kept every
// byte.
QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// ASSERT_TRUE may stand here because the helper returns void.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs one statement in the sqlite3 program, waiting up to thirty seconds, and returns its output
// and errors joined and trimmed. Rows come back one per line with fields split by '|', so a Null
// shows as nothing between two bars, as in "kept||2024-05-06 07:08:09".
QString shell(const QString& path, const QString& sql) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/sqlite3"), {path, sql});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .trimmed();
}

}  // namespace

TEST(DbFiles, CreateAndOpenFailWithTheirOwnNumbers) {
    TempDir dir;
    db::Workspace ws(QStringLiteral("Files"));
    const QString existing = dir.file(QStringLiteral("existing.twk"));
    // A file that already exists makes createDatabase fail rather than overwrite it, even when the
    // file is no database.
    writeFile(existing, "not a database, keep me");
    EXPECT_EQ(errorOf([&] { ws.createDatabase(existing); }), db::kErrDatabaseExists);
    EXPECT_EQ(readFile(existing), QByteArray("not a database, keep me"));

    EXPECT_EQ(errorOf([&] { ws.openDatabase(dir.file(QStringLiteral("missing.twk"))); }),
              db::kErrFileNotFound);
    // A path through a missing folder is not reported as a missing file; the test only asks for
    // some other nonzero number.
    const int noFolder = errorOf([&] { ws.openDatabase(dir.file(QStringLiteral("no/such.twk"))); });
    EXPECT_NE(noFolder, 0);
    EXPECT_NE(noFolder, db::kErrFileNotFound);
    // Creating a file there fails with its own number and leaves no file behind.
    EXPECT_EQ(errorOf([&] { ws.createDatabase(dir.file(QStringLiteral("no/such.twk"))); }),
              db::kErrInvalidPath);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("no/such.twk"))));

    // The text file written earlier is now opened rather than created, and it is refused as not a
    // database.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(existing); }), db::kErrNotADatabase);
    const QString empty = dir.file(QStringLiteral("empty.twk"));
    writeFile(empty, QByteArray());
    // An empty file is refused too and stays empty, so opening it does not turn it into a new
    // database.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(empty); }), db::kErrNotADatabase);
    EXPECT_EQ(readFile(empty).size(), 0);
    // A folder is refused with the same number.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(dir.path()); }), db::kErrNotADatabase);
    // Text files of any length, even one that starts like a database, are refused untouched.
    for (const QByteArray& content :
         {QByteArray("hello\n"), QByteArray(5000, 'x'), QByteArray("SQLite format 3")}) {
        const QString text = dir.file(QStringLiteral("text.twk"));
        writeFile(text, content);
        EXPECT_EQ(errorOf([&] { ws.openDatabase(text); }), db::kErrNotADatabase);
        EXPECT_EQ(readFile(text), content);
    }

    // Files that are no database are not used: nothing appears beside them.
    const QStringList written = {QStringLiteral("empty.twk"), QStringLiteral("existing.twk"),
                                 QStringLiteral("text.twk")};
    // entryList, sorted by name, must list exactly the three written files; any journal or other
    // file made beside them would break the equality.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), written);

    // A new file is a database at once, even before it has a table.
    const QString fresh = dir.file(QStringLiteral("fresh.twk"));
    db::Database created = ws.createDatabase(fresh);
    // The database is closed before its size is read. A size above zero shows it is written at
    // once, and it reopens with no tables.
    created.close();
    EXPECT_GT(readFile(fresh).size(), 0);
    db::Database reopened = ws.openDatabase(fresh);
    EXPECT_TRUE(reopened.isOpen());
    EXPECT_TRUE(reopened.tableNames().isEmpty());
}

TEST(DbSchema, FieldsReadBackAndTheShellRespectsTheChecks) {
    EngineFile t;
    EXPECT_EQ(t.database.tableNames(), QStringList{QStringLiteral("T")});
    // Fields are looked up through the lower-case name "t", so table lookup ignores letter case.
    const auto fields = t.database.fields(QStringLiteral("t"));
    const auto expected = EngineFile::tableT().fields;
    ASSERT_EQ(fields.size(), expected.size());
    // Each field's name, type, size and auto-increment flag must survive the round trip, in
    // declaration order.
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].type, expected[i].type);
        EXPECT_EQ(fields[i].size, expected[i].size);
        EXPECT_EQ(fields[i].autoIncrement, expected[i].autoIncrement);
    }
    // Creating T a second time fails with kErrTableExists instead of replacing it.
    EXPECT_EQ(errorOf([&] { t.database.createTable(EngineFile::tableT()); }), db::kErrTableExists);

    t.addRow(QStringLiteral("Ann"));
    // The sqlite3 program knows nothing of this layer yet still matches 'ANN' to 'Ann', so the
    // case-blind comparison is part of the stored table.
    EXPECT_EQ(shell(t.path(), QStringLiteral("SELECT FNAME FROM T WHERE fname = 'ANN'")),
              QStringLiteral("Ann"));
    // No writer can store what the types forbid.
    const QString bad[] = {
        QStringLiteral("INSERT INTO T (FNAME) VALUES ('ABCDEFGHIJK')"),
        QStringLiteral("INSERT INTO T (FBYTE) VALUES (256)"),
        QStringLiteral("INSERT INTO T (FINT) VALUES (-32769)"),
        QStringLiteral("INSERT INTO T (FLONG) VALUES ('abc')"),
        QStringLiteral("INSERT INTO T (FBOOL) VALUES (1)"),
        QStringLiteral("INSERT INTO T (FDATE) VALUES ('05/06/2024')"),
        QStringLiteral("INSERT INTO T (FCUR) VALUES ('x')"),
        QStringLiteral("INSERT INTO T (FNAME) VALUES ('a' || char(0) || 'b')"),
        QStringLiteral("INSERT INTO T (FMEMO) VALUES (char(0))"),
        QStringLiteral("INSERT INTO T (FDATE) VALUES ('2024-02-30 10:00:00')"),
        QStringLiteral("INSERT INTO T (FDATE) VALUES ('2024-19-39 29:59:59')"),
    };
    // Each statement goes through the sqlite3 program, so only checks stored in the file can
    // refuse it. For example, eleven letters exceed FNAME's ten, 256 is beyond a Byte, and 1 is
    // refused because FBOOL stores true as -1, as a later test reads back.
    for (const QString& sql : bad) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(shell(t.path(), sql).contains(QLatin1String("CHECK constraint failed")));
    }
    // No bad insert left anything, so only Ann's row remains.
    EXPECT_EQ(t.count(QStringLiteral("T")), 1);
}

TEST(DbSchema, CharactersBeyondTheBasicPlaneCountOnceOnEveryPath) {
    EngineFile t;
    // Ten characters outside the Basic Multilingual Plane take two UTF-16 units each, twenty in
    // all, yet they fit FNAME's limit of ten.
    const QString ten = QString::fromUcs4(
        U"\U0001F600\U00020000\U0001F600\U00020000\U0001F600"
        U"\U0001F600\U00020000\U0001F600\U00020000\U0001F600");
    ASSERT_EQ(ten.size(), 20);  // UTF-16 units
    t.database.execute(QStringLiteral("INSERT INTO T (FNAME) VALUES (?)"), {Value(ten)});
    Recordset rs = t.database.openRecordset(QStringLiteral("T"));
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), ten);
    // The row came from SQL; editing and saving it through the record set must pass the same
    // length check.
    rs.edit();
    rs.setField(QStringLiteral("FNAME"), Value(ten));  // a row written by SQL saves again
    rs.update();
    // SQLite's length() counts characters, so 10 shows the text was stored as ten characters, not
    // twenty units.
    EXPECT_EQ(shell(t.path(), QStringLiteral("SELECT length(FNAME) FROM T")), QStringLiteral("10"));
}

TEST(DbSchema, UnsetYesNoFieldsAreFalseForEveryWriter) {
    EngineFile t;
    // Three writers leave FBOOL unset: SQL through this layer, an append-only record set, and the
    // sqlite3 program.
    t.database.execute(QStringLiteral("INSERT INTO T (FNAME) VALUES ('sql')"));
    Recordset rs = t.database.openRecordset(QStringLiteral("T"), RecordsetType::AppendOnly);
    rs.addNew();
    rs.setField(QStringLiteral("FNAME"), Value("set"));
    rs.update();
    shell(t.path(), QStringLiteral("INSERT INTO T (FNAME) VALUES ('shell')"));
    Recordset all = t.database.openRecordset(QStringLiteral("SELECT FNAME, FBOOL FROM T"),
                                             RecordsetType::Snapshot);
    ASSERT_EQ(all.recordCount(), 3);
    // Each row's FBOOL must read as false; the streamed first field names the writer in any
    // failure message.
    for (; !all.eof(); all.moveNext())
        EXPECT_EQ(all.field(QStringLiteral("FBOOL")), Value::fromBool(false))
            << all.field(0).toString().toStdString();
    // Filtering on FBOOL = 0 in SQL confirms that false is stored as 0 and not left Null.
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FBOOL = 0")), 3);
}

TEST(DbSchema, AnOlderDefinitionIsRefreshedInPlaceWhenEveryRowMeetsIt) {
    EngineFile t;
    db::TableDef older = {QStringLiteral("OLD"),
                          {{QStringLiteral("FNAME"), db::FieldType::Text, 10},
                           {QStringLiteral("FFLAG"), db::FieldType::Bool},
                           {QStringLiteral("FWHEN"), db::FieldType::Date}}};
    // As an earlier version declared it: no default, the old date check.
    t.database.execute(QStringLiteral(
        "CREATE TABLE \"OLD\" (\"FNAME\" VARCHAR(10) COLLATE NOCASE, \"FFLAG\" BIT, "
        "\"FWHEN\" DATETIME CHECK (\"FWHEN\" IS NULL OR typeof(\"FWHEN\") = 'text'))"));
    // This row is stored under the old definition, so FFLAG stays Null because no default existed
    // yet.
    t.database.execute(
        QStringLiteral("INSERT INTO OLD (FNAME, FWHEN) VALUES ('kept', '2024-05-06 07:08:09')"));
    // The refresh runs inside a transaction and returns true because it changed the table.
    t.workspace.beginTrans();
    EXPECT_TRUE(t.database.refreshTableDefinition(older));
    t.workspace.commitTrans();
    EXPECT_FALSE(t.database.refreshTableDefinition(older));  // already current
    // A row added after the refresh gets FFLAG 0 from the new default, while the older row keeps
    // its Null, as the expected "kept||…\nnew|0|" shows.
    t.database.execute(QStringLiteral("INSERT INTO OLD (FNAME) VALUES ('new')"));
    EXPECT_EQ(shell(t.path(), QStringLiteral("SELECT FNAME, FFLAG, FWHEN FROM OLD ORDER BY rowid")),
              QStringLiteral("kept||2024-05-06 07:08:09\nnew|0|"));
    // The new date check now refuses 30 February through this layer with kErrTypeMismatch.
    EXPECT_EQ(errorOf([&] {
                  t.database.execute(
                      QStringLiteral("INSERT INTO OLD (FWHEN) VALUES ('2024-02-30 10:00:00')"));
              }),
              db::kErrTypeMismatch);
    // The sqlite3 integrity check reports the file sound after the table was redefined.
    EXPECT_EQ(shell(t.path(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    // A row the new checks would refuse keeps the old definition as it is;
    // so do other fields or types.
    t.database.execute(
        QStringLiteral("CREATE TABLE \"BAD\" (\"FNAME\" VARCHAR(10) COLLATE NOCASE, \"FFLAG\" BIT, "
                       "\"FWHEN\" DATETIME)"));
    // BAD holds a date the new checks refuse, so refreshing it returns false and leaves its
    // definition.
    t.database.execute(QStringLiteral("INSERT INTO BAD (FWHEN) VALUES ('2024-02-30 10:00:00')"));
    older.name = QStringLiteral("BAD");
    EXPECT_FALSE(t.database.refreshTableDefinition(older));
    // A size of 11 differs from the stored VARCHAR(10), so the definition no longer fits OLD and
    // the refresh returns false there too.
    older.fields[0].size = 11;
    older.name = QStringLiteral("OLD");
    EXPECT_FALSE(t.database.refreshTableDefinition(older));
}

// A field another connection adds to a table whose fields this connection
// has read is seen by each reader of them: the fields, a record set opened
// afterwards, and the refresh of the table's definition.
TEST(DbSchema, AFieldAddedElsewhereIsSeenByEveryReaderOfTheFields) {
    EngineFile t;
    db::Workspace other(QStringLiteral("Other"));
    db::Database elsewhere = other.openDatabase(t.path());
    const QString table = QStringLiteral("T");
    // Gathers the fields added in earlier rounds plus the current one, so the third reader's
    // definition lists FADDED0 and FADDED1 beside FADDED2.
    std::vector<db::FieldDef> added;  // so far
    const std::function<QStringList(const QString& added)> readers[] = {
        [&](const QString&) {
            QStringList names;
            for (const db::FieldInfo& field : t.database.fields(table)) names << field.name;
            return names;
        },
        [&](const QString& field) {
            // A record set opened after the change must let the new field be written in an added
            // row, which needs the set's field list to include it.
            Recordset rs = t.database.openRecordset(QStringLiteral("SELECT * FROM T"));
            rs.addNew();
            rs.setField(field, Value("set"));
            rs.update();
            return rs.fieldNames();
        },
        [&](const QString& field) {
            db::TableDef wanted = EngineFile::tableT();
            wanted.fields.insert(wanted.fields.end(), added.begin(), added.end());
            t.workspace.beginTrans();
            // The refresh is given tableT plus every added field; only a true result counts as
            // having seen the new field.
            const bool refreshed = t.database.refreshTableDefinition(wanted);
            t.workspace.commitTrans();
            return refreshed ? QStringList{field} : QStringList();
        },
    };
    // Each round reads the fields, lets the other connection add one, then has one reader prove it
    // sees it. Round 0 adds FADDED0 for the field list, round 1 adds FADDED1 for a record set, and
    // round 2 adds FADDED2 for the refresh.
    for (size_t reader = 0; reader < std::size(readers); ++reader) {
        SCOPED_TRACE(reader);
        const QString field = QStringLiteral("FADDED%1").arg(reader);
        ASSERT_FALSE(t.database.fields(table).empty());  // read before the field comes
        elsewhere.execute(
            QStringLiteral("ALTER TABLE T ADD COLUMN %1 VARCHAR(10) COLLATE NOCASE").arg(field));
        added.push_back({field, db::FieldType::Text, 10});
        EXPECT_TRUE(readers[reader](field).contains(field));
    }
    // Only the record set reader wrote a row, and group_concat skips Nulls, so FADDED1 yields
    // exactly "set".
    EXPECT_EQ(t.value(QStringLiteral("SELECT group_concat(FADDED1) FROM T")).toString(),
              QStringLiteral("set"));
}

// A field added and rolled back here leaves nothing of itself in what this
// connection reads of the table, even once another connection's change has
// given the schema the same version number.
TEST(DbSchema, AFieldRolledBackIsForgottenWhenTheSchemaMovesOn) {
    EngineFile t;
    db::Workspace other(QStringLiteral("Other"));
    db::Database elsewhere = other.openDatabase(t.path());
    t.workspace.beginTrans();
    t.database.execute(QStringLiteral("ALTER TABLE T ADD COLUMN FGONE VARCHAR(10)"));
    // Inside the transaction the added column is visible to this connection.
    ASSERT_EQ(t.database.fields(QStringLiteral("T")).back().name, QStringLiteral("FGONE"));
    t.workspace.rollback();
    elsewhere.execute(QStringLiteral("ALTER TABLE T ADD COLUMN FOTHER VARCHAR(10)"));
    // The last field must now be FOTHER; a field list kept from before the rollback would still
    // end in FGONE.
    EXPECT_EQ(t.database.fields(QStringLiteral("T")).back().name, QStringLiteral("FOTHER"));
}

TEST(DbText, TrailingBlanksAndLetterCaseDoNotSeparateKeys) {
    EngineFile t;
    // "JOB1   " differs from "job1" only in case and trailing blanks, so the two form one key, and
    // "Job2" forms a second.
    t.addRow(QStringLiteral("a"), QStringLiteral("JOB1   "));
    t.addRow(QStringLiteral("b"), QStringLiteral("job1"));
    t.addRow(QStringLiteral("c"), QStringLiteral("Job2"));
    // 'Job1' written in the SQL text matches both rows, and so does a bound "Job1  " with its own
    // trailing blanks.
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FJOB = 'Job1'")), 2);
    Recordset bound = t.database.openRecordset(QStringLiteral("SELECT FNAME FROM T WHERE FJOB = ?"),
                                               RecordsetType::Snapshot, {Value("Job1  ")});
    EXPECT_EQ(bound.recordCount(), 2);
    Recordset groups = t.database.openRecordset(
        QStringLiteral("SELECT FJOB, count(*) AS n FROM T GROUP BY FJOB ORDER BY FJOB"),
        RecordsetType::Snapshot);
    // Grouping and DISTINCT each see two keys, and the first group in order holds the two job1
    // rows.
    EXPECT_EQ(groups.recordCount(), 2);
    EXPECT_EQ(groups.field(QStringLiteral("n")).toLong(), 2);
    Recordset distinct = t.database.openRecordset(QStringLiteral("SELECT DISTINCT FJOB FROM T"),
                                                  RecordsetType::Snapshot);
    EXPECT_EQ(distinct.recordCount(), 2);
    // No stored FJOB ends in a blank, so trailing blanks are removed on writing and not only
    // ignored when comparing.
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FJOB LIKE '% '")), 0);

    // Bound as a parameter, the apostrophes need no doubling and are stored and matched exactly.
    const QString apostrophes = QStringLiteral("O'Neil's '");
    t.database.execute(QStringLiteral("UPDATE T SET FMEMO = ? WHERE FNAME = ?"),
                       {Value(apostrophes), Value("a")});
    Recordset back = t.database.openRecordset(QStringLiteral("SELECT FMEMO FROM T WHERE FMEMO = ?"),
                                              RecordsetType::Snapshot, {Value(apostrophes)});
    ASSERT_FALSE(back.eof());
    EXPECT_EQ(back.field(QStringLiteral("fmemo")).toString(), QStringLiteral("O'Neil's '"));
}

TEST(DbChecks, BadValuesAreEngineErrorsAndNothingIsWritten) {
    EngineFile t;
    const qint64 row = t.addRow(QStringLiteral("keep"));
    struct Case {
        const char* field;
        Value value;
        int error;
    };
    // Each case names a field, a value it must refuse and the error that every path must give. For
    // instance, 3e9 is beyond FLONG and -1 is below a Byte; 2023 has no 29 February and June no
    // 31st; hour 24 and minute 60 are out of range.
    const Case cases[] = {
        {"FNAME", Value("ABCDEFGHIJK"), db::kErrFieldTooSmall},
        {"FBYTE", Value::fromLong(256), db::kErrOverflow},
        {"FBYTE", Value::fromLong(-1), db::kErrOverflow},
        {"FINT", Value::fromLong(32768), db::kErrOverflow},
        {"FLONG", Value::fromDouble(3e9), db::kErrOverflow},
        {"FLONG", Value("abc"), db::kErrTypeMismatch},
        {"FDOUBLE", Value("12x"), db::kErrTypeMismatch},
        {"FDATE", Value("someday"), db::kErrTypeMismatch},
        // A NUL would end the text for length() and every C reader: refused.
        {"FNAME", Value(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")),
         db::kErrTypeMismatch},
        {"FMEMO", Value(QStringLiteral("memo") + QChar(0)), db::kErrTypeMismatch},
        // Lengths count characters: eleven beyond the Basic Multilingual Plane are too many.
        {"FNAME",
         Value(QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600"
                                 U"\U0001F600\U0001F600\U0001F600\U0001F600"
                                 U"\U0001F600\U0001F600\U0001F600")),
         db::kErrFieldTooSmall},
        // Only real dates and times.
        {"FDATE", Value("2024-19-39 29:59:59"), db::kErrTypeMismatch},
        {"FDATE", Value("2024-02-30 10:00:00"), db::kErrTypeMismatch},
        {"FDATE", Value("2023-02-29 00:00:00"), db::kErrTypeMismatch},
        {"FDATE", Value("2024-06-31 12:00:00"), db::kErrTypeMismatch},
        {"FDATE", Value("2024-12-31 24:00:00"), db::kErrTypeMismatch},
        {"FDATE", Value("2024-12-31 23:60:00"), db::kErrTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + (": " + c.value.toString().toStdString()));
        const QString field = QString::fromLatin1(c.field);
        // First path: an edited record set must refuse the value at setField.
        Recordset rs = t.database.openRecordset(QStringLiteral("T"));
        rs.edit();
        EXPECT_EQ(errorOf([&] { rs.setField(field, c.value); }), c.error);
        // A valid change is then made and cancelled, so the later check that the row still reads
        // "keep" also covers cancelUpdate.
        rs.setField(QStringLiteral("FNAME"), Value("changed"));
        rs.cancelUpdate();
        // Second path: an UPDATE that also sets FMEMO must fail as a whole, which the FMEMO IS
        // NULL count confirms.
        EXPECT_EQ(errorOf([&] {
                      t.database.execute(
                          QStringLiteral("UPDATE T SET FMEMO = 'x', %1 = ?").arg(field), {c.value});
                  }),
                  c.error);
        EXPECT_EQ(t.count(QStringLiteral("T WHERE FMEMO IS NULL")), 1);
        // Third path: an INSERT must fail without adding a row, so the count stays at one.
        EXPECT_EQ(errorOf([&] {
                      t.database.execute(QStringLiteral("INSERT INTO T (%1) VALUES (?)").arg(field),
                                         {c.value});
                  }),
                  c.error);
        EXPECT_EQ(t.count(QStringLiteral("T")), 1);
        EXPECT_EQ(t.name(row), QStringLiteral("keep"));
    }
    // Accepted values come back as their field types.
    Recordset rs = t.database.openRecordset(QStringLiteral("T"));
    rs.edit();
    // The blanks of "trail   " are dropped, and the Byte field takes the text "254.5" as 254.
    rs.setField(QStringLiteral("FNAME"), Value("trail   "));
    rs.setField(QStringLiteral("fbyte"), Value("254.5"));
    // Currency keeps four decimal places as whole units: 19.99 × 10000 = 199900.
    rs.setField(QStringLiteral("FCUR"), Value::fromDouble(19.99));
    rs.setField(QStringLiteral("FSINGLE"), Value::fromDouble(0.1));
    rs.setField(QStringLiteral("FDATE"),
                Value::fromDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))));
    rs.setField(QStringLiteral("FBOOL"), Value::fromBool(true));
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")), Value("trail"));
    EXPECT_EQ(rs.field(QStringLiteral("FBYTE")).kind(), Value::Kind::Byte);
    EXPECT_EQ(rs.field(QStringLiteral("FBYTE")).toLong(), 254);
    EXPECT_EQ(rs.field(QStringLiteral("FCUR")).kind(), Value::Kind::Currency);
    EXPECT_EQ(rs.field(QStringLiteral("FCUR")).toCurrency().units, 199900);
    EXPECT_EQ(rs.field(QStringLiteral("FSINGLE")).toSingle(), 0.1f);
    EXPECT_EQ(rs.field(QStringLiteral("FDATE")).toDate().toIso(),
              QStringLiteral("2024-05-06 07:08:09"));
    EXPECT_EQ(rs.field(QStringLiteral("FBOOL")), Value::fromBool(true));
    EXPECT_TRUE(rs.field(QStringLiteral("FMEMO")).isNull());
    // Reading a field the set does not have raises an error rather than giving a Null.
    EXPECT_EQ(errorOf([&] { rs.field(QStringLiteral("NOPE")); }), db::kErrNoSuchField);
    // The sqlite3 program shows the file holds the date as ISO text and true as -1.
    EXPECT_EQ(shell(t.path(), QStringLiteral("SELECT FDATE, FBOOL, FSINGLE FROM T")),
              QStringLiteral("2024-05-06 07:08:09|-1|0.1"));
}

TEST(DbSql, AggregatesAndFunctions) {
    EngineFile t;
    // Three rows share job "J". FBOOL is true for i = 0 and 2. Each row has 12500 currency units,
    // that is 1.25, and a single of 2.0.
    for (int i = 0; i < 3; ++i) {
        t.database.execute(
            QStringLiteral(
                "INSERT INTO T (FNAME, FJOB, FBOOL, FCUR, FSINGLE) VALUES (?, ?, ?, ?, ?)"),
            {Value(QStringLiteral("n%1").arg(i)), Value("J"), Value::fromBool(i != 1),
             Value::fromCurrency({12500}), Value::fromSingle(2.0f)});
    }
    Recordset rs = t.database.openRecordset(
        QStringLiteral("SELECT sum(FBOOL) AS yes, sum(FCUR * FSINGLE) AS cost, first(FNAME) AS f, "
                       "cstr(FCUR) AS c, count(*) AS n FROM T GROUP BY FJOB"),
        RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    // Two trues at -1 each sum to -2, and cost is 3 × 1.25 × 2.0 = 7.5. first() gives n0, the
    // first row added, and cstr shows 1.25.
    EXPECT_EQ(rs.field(QStringLiteral("yes")).toLong(), -2);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("cost")).toDouble(), 7.5);
    EXPECT_EQ(rs.field(QStringLiteral("f")).toString(), QStringLiteral("n0"));
    EXPECT_EQ(rs.field(QStringLiteral("c")).toString(), QStringLiteral("1.25"));
    EXPECT_EQ(rs.field(QStringLiteral("n")).kind(), Value::Kind::Long);
    // execute returns the number of rows changed, here the two rows with FBOOL true.
    EXPECT_EQ(t.database.execute(QStringLiteral("DELETE FROM T WHERE FBOOL = ?"),
                                 {Value::fromBool(true)}),
              2);

    // A `?` left without a value is an error, not a Null that quietly matches nothing.
    EXPECT_EQ(errorOf([&] {
                  t.database.execute(QStringLiteral("DELETE FROM T WHERE FNAME = ? OR FJOB = ?"),
                                     {Value("n1")});
              }),
              db::kErrGeneral);
    EXPECT_EQ(errorOf([&] {
                  t.database.execute(QStringLiteral("INSERT INTO T (FNAME, FJOB) VALUES (?, ?)"),
                                     {Value("n9")});
              }),
              db::kErrGeneral);
    // n1 still stands. Had the DELETE run with a Null for its second ?, it would still have
    // removed n1 through FNAME = 'n1'.
    EXPECT_EQ(t.count(QStringLiteral("T")), 1);
    // A date value outside the engine's years is refused, never stored as a broken text.
    for (double days : {-700000.0, 3e6, 1e300}) {
        EXPECT_EQ(errorOf([&] {
                      t.database.execute(QStringLiteral("UPDATE T SET FDATE = ?"),
                                         {Value::fromDate(db::Date{days})});
                  }),
                  db::kErrOverflow);
    }
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FDATE IS NULL")), 1);
    for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        SCOPED_TRACE(static_cast<int>(type));
        // For both types, a query with an unfilled ? fails when opened, and so does a find
        // criterion with one.
        EXPECT_EQ(errorOf([&] {
                      t.database.openRecordset(QStringLiteral("SELECT * FROM T WHERE FJOB = ?"),
                                               type);
                  }),
                  db::kErrGeneral);
        Recordset rs = t.database.openRecordset(QStringLiteral("SELECT FNAME FROM T"), type);
        EXPECT_EQ(errorOf([&] { rs.findFirst(QStringLiteral("FNAME = ?")); }), db::kErrGeneral);
    }
}

TEST(DbTransactions, RollbackLeavesNothingAndCommitKeepsAll) {
    EngineFile t;
    const qint64 row = t.addRow(QStringLiteral("orig"));
    // Inside the transaction come three kinds of write: addRow's INSERT, an UPDATE of the first
    // row, and an append-only record set's addNew.
    t.workspace.beginTrans();
    EXPECT_TRUE(t.workspace.inTransaction());
    t.addRow(QStringLiteral("new1"));
    t.database.execute(QStringLiteral("UPDATE T SET FNAME = 'upd' WHERE FINDEX = ?"),
                       {Value::fromLong(row)});
    Recordset rs = t.database.openRecordset(QStringLiteral("T"), RecordsetType::AppendOnly);
    rs.addNew();
    rs.setField(QStringLiteral("FNAME"), Value("new2"));
    rs.update();
    EXPECT_EQ(t.count(QStringLiteral("T")), 3);
    // Rollback undoes all three, leaving one row still named "orig".
    t.workspace.rollback();
    EXPECT_FALSE(t.workspace.inTransaction());
    EXPECT_EQ(t.count(QStringLiteral("T")), 1);
    EXPECT_EQ(t.name(row), QStringLiteral("orig"));

    t.workspace.beginTrans();
    t.addRow(QStringLiteral("kept"));
    t.workspace.commitTrans();
    // A separate workspace on the same path sees the committed row, so the commit reached the
    // file.
    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    Recordset seen = otherDb.openRecordset(QStringLiteral("SELECT * FROM T WHERE FNAME = 'kept'"),
                                           RecordsetType::Snapshot);
    EXPECT_EQ(seen.recordCount(), 1);
}

TEST(DbRecordsets, NavigationFindAndBookmarks) {
    EngineFile t;
    // All four rows share job "J", so the bound "j" matches them through the case-blind
    // comparison.
    for (const char* name : {"Ann", "Bob", "Cy", "Dee"})
        t.addRow(QString::fromLatin1(name), QStringLiteral("J"));
    for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        SCOPED_TRACE(static_cast<int>(type));
        Recordset rs = t.database.openRecordset(
            QStringLiteral(
                "SELECT FNAME, FINDEX * 2 AS twice FROM T WHERE FJOB = ? ORDER BY FNAME DESC"),
            type, {Value("j")});
        // Sorted by FNAME descending, the order is Dee, Cy, Bob, Ann. Dee was added fourth, so
        // twice is 4 × 2 = 8, and field names match in any case.
        EXPECT_EQ(rs.recordCount(), 4);
        EXPECT_EQ(rs.fieldNames(), (QStringList{QStringLiteral("FNAME"), QStringLiteral("twice")}));
        EXPECT_FALSE(rs.bof());
        EXPECT_EQ(rs.field(QStringLiteral("fname")).toString(), QStringLiteral("Dee"));
        EXPECT_EQ(rs.field(QStringLiteral("TWICE")).toLong(), 8);
        // Positions count from zero, so Ann is last at 3. Past the end the position is -1 and
        // there is no current record.
        rs.moveLast();
        EXPECT_EQ(rs.absolutePosition(), 3);
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Ann"));
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
        EXPECT_EQ(rs.absolutePosition(), -1);
        EXPECT_EQ(errorOf([&] { rs.field(0); }), db::kErrNoCurrentRecord);
        // From the end, the first step back reaches Ann and the second reaches Bob, whose bookmark
        // is kept.
        rs.movePrevious();
        rs.movePrevious();
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Bob"));
        const db::Bookmark mark = rs.bookmark();
        // Stepping back from the first record reaches the start, so bof is true.
        rs.moveFirst();
        rs.movePrevious();
        EXPECT_TRUE(rs.bof());

        // The bound "CY " matches Cy despite its case and trailing blank, and Cy's twice is 6, so
        // the second condition holds too.
        EXPECT_TRUE(rs.findFirst(QStringLiteral("FNAME = ? AND twice > 2"), {Value("CY ")}));
        EXPECT_FALSE(rs.noMatch());
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Cy"));
        // A failed find sets noMatch and leaves the current record on Cy.
        EXPECT_FALSE(rs.findFirst(QStringLiteral("FNAME = 'Zed'")));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Cy"));
        // The bookmark returns to Bob after all the moves and finds.
        rs.setBookmark(mark);
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Bob"));
    }
    Recordset none = t.database.openRecordset(QStringLiteral("SELECT * FROM T WHERE FNAME = 'x'"));
    // An empty set is at both its start and its end, and moveFirst on it raises
    // kErrNoCurrentRecord.
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(errorOf([&] { none.moveFirst(); }), db::kErrNoCurrentRecord);
}

TEST(DbRecordsets, DynasetEditsAddsAndRemoves) {
    EngineFile t;
    for (const char* name : {"Ann", "Bob", "Cy"}) t.addRow(QString::fromLatin1(name));
    Recordset rs = t.database.openRecordset(
        QStringLiteral("SELECT FINDEX, FNAME, FINDEX + 1 AS nxt FROM T ORDER BY FINDEX"));
    // The second row by FINDEX is Bob, number 2.
    rs.moveNext();
    rs.edit();
    EXPECT_TRUE(rs.editing());
    // The new value is visible before update saves it.
    rs.setField(QStringLiteral("fname"), Value("Bobby"));
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Bobby"));
    // Neither the computed nxt nor the auto-increment FINDEX can be changed.
    EXPECT_EQ(errorOf([&] { rs.setField(QStringLiteral("nxt"), Value::fromLong(1)); }),
              db::kErrFieldNotUpdatable);
    EXPECT_EQ(errorOf([&] { rs.setField(QStringLiteral("FINDEX"), Value::fromLong(9)); }),
              db::kErrFieldNotUpdatable);
    rs.update();
    EXPECT_FALSE(rs.editing());
    // name(2) queries the file directly, so it confirms that update wrote the change.
    EXPECT_EQ(t.name(2), QStringLiteral("Bobby"));
    // After update the set is no longer editing, so setField fails until edit or addNew is called
    // again.
    EXPECT_EQ(errorOf([&] { rs.setField(QStringLiteral("FNAME"), Value("x")); }),
              db::kErrNotEditing);

    rs.addNew();
    rs.setField(QStringLiteral("FNAME"), Value("Dee"));
    // Saving the added row raises the count to four but leaves the current record on Bobby.
    // lastModified leads to the new row, which FINDEX numbered 4.
    rs.update();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Bobby"));
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Dee"));
    EXPECT_EQ(rs.field(QStringLiteral("FINDEX")).toLong(), 4);

    rs.moveFirst();
    // Removing Ann leaves no current record until the next move, and moveNext then reaches Bobby.
    rs.remove();
    EXPECT_EQ(errorOf([&] { rs.field(0); }), db::kErrNoCurrentRecord);
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Bobby"));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(t.count(QStringLiteral("T")), 3);

    // A snapshot cannot be edited.
    Recordset snap = t.database.openRecordset(QStringLiteral("T"), RecordsetType::Snapshot);
    EXPECT_EQ(errorOf([&] { snap.edit(); }), db::kErrReadOnly);
}

TEST(DbRecordsets, DynasetOfEverySingleTableShapeIsUpdatable) {
    EngineFile t;
    t.addRow(QStringLiteral("Ann"));
    // No clause after the table, an alias, a star list, upper and lower case.
    for (const char* sql : {"SELECT FNAME FROM T", "select * from t", "SELECT x.FNAME FROM T x",
                            "SELECT FNAME FROM T AS x", "SELECT FNAME FROM T ORDER BY FNAME",
                            "SELECT FNAME FROM T WHERE FNAME = 'ann'"}) {
        SCOPED_TRACE(sql);
        Recordset rs = t.database.openRecordset(QString::fromLatin1(sql));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Ann"));
        // Writing back the same name must succeed for each shape, so each one is taken as a single
        // updatable table.
        rs.edit();
        rs.setField(QStringLiteral("FNAME"), Value("Ann"));
        rs.update();
    }
}

TEST(DbRecordsets, DynasetOfQuotedParameterisedAndSubqueryShapesIsUpdatable) {
    EngineFile t;
    t.addRow(QStringLiteral("Ann"), QStringLiteral("J1"));
    t.addRow(QStringLiteral("Bob"), QStringLiteral("J2"));
    // U holds 'j2', which matches Bob's "J2" only through the case-blind comparison used by IN and
    // EXISTS.
    t.database.createTable(
        {QStringLiteral("U"), {{QStringLiteral("FJOB"), db::FieldType::Text, 10}}});
    t.database.execute(QStringLiteral("INSERT INTO U (FJOB) VALUES ('j2')"));
    const std::pair<const char*, db::Params> cases[] = {
        {"SELECT \"FNAME\" FROM \"T\" WHERE \"FJOB\" = 'J2'", {}},
        {"SELECT [FNAME] FROM [T] WHERE FJOB = 'J2'", {}},
        {"select fname from t where fjob = ? order by fname", {Value("j2")}},
        {"SELECT ? AS x, FNAME FROM T WHERE FJOB = ?", {Value("k"), Value("J2")}},
        {"SELECT FNAME FROM T WHERE FJOB IN (SELECT FJOB FROM U)", {}},
        {"SELECT t1.* FROM T t1 WHERE EXISTS (SELECT 1 FROM U WHERE U.FJOB = t1.FJOB)", {}},
        {"SELECT FNAME FROM T WHERE FJOB = 'J2';", {}},
        {"SELECT FNAME AS nm, FNAME FROM T WHERE FJOB = 'J2'", {}},
    };
    for (const auto& [sql, params] : cases) {
        SCOPED_TRACE(sql);
        Recordset rs =
            t.database.openRecordset(QString::fromLatin1(sql), RecordsetType::Dynaset, params);
        // Each query selects Bob alone, across quoted and bracketed names, bound values (one of
        // them in the select list), subqueries, a trailing semicolon and a field selected under
        // two names.
        ASSERT_EQ(rs.recordCount(), 1);
        rs.edit();
        rs.setField(QStringLiteral("FNAME"), Value("Bobby"));
        rs.update();
        EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Bobby"));
        // The name is set back to Bob so the find below matches it.
        rs.edit();
        rs.setField(QStringLiteral("FNAME"), Value("Bob"));
        rs.update();
        // After moving on, findFirst still searches the whole set and finds Bob through "bob "
        // despite the case and blank.
        rs.moveNext();
        EXPECT_TRUE(rs.findFirst(QStringLiteral("FNAME = ?"), {Value("bob ")}));
        EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("Bob"));
    }
}

TEST(DbRecordsets, RemovingRowsKeepsCountsBookmarksAndTheWalkToTheEnd) {
    EngineFile t;
    for (const char* name : {"a", "b", "c"}) t.addRow(QString::fromLatin1(name));
    // Ordered by FINDEX the rows are a, b and c, and bookmarks are taken on b and c.
    Recordset rs = t.database.openRecordset(QStringLiteral("SELECT * FROM T ORDER BY FINDEX"));
    rs.moveNext();
    const db::Bookmark b = rs.bookmark();
    rs.moveNext();
    const db::Bookmark c = rs.bookmark();
    rs.setBookmark(b);
    // Removing b drops the count to 2. b's bookmark then fails, while c's still leads to c.
    rs.remove();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_NE(errorOf([&] { rs.setBookmark(b); }), 0);
    rs.setBookmark(c);
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("c"));
    // The added d takes FINDEX 4, so it sorts last.
    rs.addNew();
    rs.setField(QStringLiteral("FNAME"), Value("d"));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("d"));

    // Removing the last row and moving on reaches the end, as a delete loop expects.
    rs.remove();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 2);

    // Removing every row of a walk.
    rs.moveFirst();
    int removed = 0;
    // Each pass removes the current row and then moves on. The remaining rows a and c go, and the
    // emptied set reports bof.
    while (!rs.eof()) {
        rs.remove();
        ++removed;
        rs.moveNext();
    }
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(t.count(QStringLiteral("T")), 0);
}

TEST(DbRecordsets, DynasetSeesOtherUsersChangesSnapshotDoesNot) {
    EngineFile t;
    const qint64 row = t.addRow(QStringLiteral("before"));
    t.addRow(QStringLiteral("second"));
    // Both sets are opened on rows "before" and "second" before the other connection changes them.
    Recordset dynaset = t.database.openRecordset(QStringLiteral("SELECT * FROM T ORDER BY FINDEX"));
    Recordset snapshot = t.database.openRecordset(QStringLiteral("SELECT * FROM T ORDER BY FINDEX"),
                                                  RecordsetType::Snapshot);
    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    // The other connection renames the first row and deletes the second.
    otherDb.execute(QStringLiteral("UPDATE T SET FNAME = 'after' WHERE FINDEX = ?"),
                    {Value::fromLong(row)});
    otherDb.execute(QStringLiteral("DELETE FROM T WHERE FNAME = 'second'"));

    // The dynaset reads rows as it reaches them, so the deleted second row gives no current record
    // and the first shows "after".
    dynaset.moveNext();
    EXPECT_EQ(errorOf([&] { dynaset.field(0); }), db::kErrNoCurrentRecord);  // deleted meanwhile
    dynaset.moveFirst();
    EXPECT_EQ(dynaset.field(QStringLiteral("FNAME")).toString(), QStringLiteral("after"));
    // Walked end to end, the snapshot still shows "before" and counts both rows.
    snapshot.moveLast();
    snapshot.moveFirst();
    EXPECT_EQ(snapshot.field(QStringLiteral("FNAME")).toString(), QStringLiteral("before"));
    EXPECT_EQ(snapshot.recordCount(), 2);
}

TEST(DbWorkspaces, ClosedWorkspaceClosesItsDatabases) {
    EngineFile t;
    db::Workspace ws(QStringLiteral("Short"));
    db::Database database = ws.openDatabase(t.path());
    Recordset rs = database.openRecordset(QStringLiteral("T"));
    // Closing the workspace also closes the database opened through it and the record set opened
    // from that database, so each later use raises kErrObjectClosed.
    ws.close();
    EXPECT_FALSE(database.isOpen());
    EXPECT_EQ(errorOf([&] { database.tableNames(); }), db::kErrObjectClosed);
    // The comma runs addNew and then update; whichever raises first ends the lambda.
    EXPECT_EQ(errorOf([&] { rs.addNew(), rs.update(); }), db::kErrObjectClosed);
    EXPECT_EQ(db::Workspace::defaultWorkspace().name(), QStringLiteral("#Default Workspace#"));
}
