/*
 * Tests createDatabase and the start-up upgrade of older files. A new file must hold the eleven
 * production tables with their typed fields. An existing file is refused with a message and left
 * untouched. Any other failure, including one half-way through, reaches the caller and leaves no
 * file. A table of the program's frequent queries is planned with EXPLAIN QUERY PLAN, and each
 * must use its expected index. OlderFileTest rewrites a fresh file with the stock sqlite3 shell so
 * that it looks older. It then checks that openDatabase adds the indexes, the defaults and the
 * false yes/no values once, and works on unchanged while another connection holds a row.
 */
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/Create.h"
#include "core/ProcessValues.h"
#include "core/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using support::CoreTest;

class CreateTest : public CoreTest {
protected:
    support::TempDir dir;
    ui::ScriptedDialogs dialogs;
};

// A file that cannot be opened yields an empty array, which compares unequal to any content the
// test wrote.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the system sqlite3 binary, so the file is seen as any outside program would see it.
// Standard error is appended to standard output, so an empty result means every statement
// succeeded; SetUp relies on this. The wait is capped at 30 seconds and its result is not checked
// here.
QString shell(const QString& path, const QString& sql) {
    QProcess process;
    process.start("/usr/bin/sqlite3", {path, sql});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .trimmed();
}

// The plan lines of a query, as the engine runs it with its parameters bound.
QStringList planOf(db::Database& database, const QString& sql, const db::Params& params) {
    // Each row of EXPLAIN QUERY PLAN carries one step in its detail column, such as a SEARCH or
    // SCAN of a table naming the index it uses. The parameters are bound so the plan is the one
    // the engine picks for a real call.
    db::Recordset plan =
        database.openRecordset("EXPLAIN QUERY PLAN " + sql, db::RecordsetType::Snapshot, params);
    QStringList lines;
    for (; !plan.eof(); plan.moveNext()) lines << plan.field("detail").toString();
    return lines;
}

}  // namespace

TEST_F(CreateTest, MakesTheElevenTablesWithTheirTypedFields) {
    const QString path = dir.file("new.twk");
    // Success returns true without showing any dialog.
    ASSERT_TRUE(createDatabase(path));
    EXPECT_TRUE(dialogs.shown().empty());

    db::Workspace workspace("Inspect");
    db::Database database = workspace.openDatabase(path);
    // tableNames must return exactly these names, in this order.
    const QStringList expectedNames = {"PUNCHES", "CUTS",   "INFO", "INVENTORY", "INVID", "MATIND",
                                       "EMPLOY",  "BRKDWN", "STEP", "WORK",      "SPECS"};
    EXPECT_EQ(database.tableNames(), expectedNames);
    int fieldCount = 0;
    for (const db::TableDef& table : productionTables()) {
        SCOPED_TRACE(table.name.toStdString());
        // The fields are looked up by the lower-case name here and by the upper-case name for
        // INVID below, so table lookup ignores case.
        const auto fields = database.fields(table.name.toLower());
        ASSERT_EQ(fields.size(), table.fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].name, table.fields[i].name);
            EXPECT_EQ(fields[i].type, table.fields[i].type) << fields[i].name.toStdString();
            EXPECT_EQ(fields[i].size, table.fields[i].size) << fields[i].name.toStdString();
            EXPECT_EQ(fields[i].autoIncrement, table.fields[i].autoIncrement);
        }
        fieldCount += static_cast<int>(fields.size());
        db::Recordset rows = database.openRecordset(table.name, db::RecordsetType::Snapshot);
        EXPECT_EQ(rows.recordCount(), 0);
    }
    // The total over all production tables; adding or removing a field anywhere changes it.
    EXPECT_EQ(fieldCount, 90);
    EXPECT_EQ(specsTable().name, "SPECS");
    const auto invid = database.fields("INVID");
    // The thirteenth INVID field is FPri, stored as a Byte.
    EXPECT_EQ(invid[12].name, "FPri");
    EXPECT_EQ(invid[12].type, db::FieldType::Byte);

    // The engine's counter fills FINDEX.
    database.execute("INSERT INTO INVID (FINVID) VALUES (?)", {db::Value("ITEM1")});
    database.execute("INSERT INTO INVID (FINVID) VALUES (?)", {db::Value("ITEM2")});
    db::Recordset counter = database.openRecordset("SELECT FINDEX FROM INVID ORDER BY FINDEX",
                                                   db::RecordsetType::Snapshot);
    EXPECT_EQ(counter.field("FINDEX").toLong(), 1);
    counter.moveNext();
    // The lower-case field name finds the same column, so recordset field lookup ignores case too.
    EXPECT_EQ(counter.field("findex").toLong(), 2);
    // Both are closed before the outside sqlite3 process reads the file.
    database.close();
    workspace.close();

    // The stock shell reads the file.
    QProcess shell;
    // The first query counts user tables, leaving out the sqlite_ internal ones. The second
    // compares FINVID with lower-case 'item2' and must still find 'ITEM2'. That shows the
    // case-insensitive comparison is stored in the file's schema, not supplied only by the engine.
    shell.start("/usr/bin/sqlite3",
                {path,
                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite%'; SELECT FINVID FROM invid WHERE finvid = 'item2';"});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), "11\nITEM2");
}

TEST_F(CreateTest, AnExistingFileIsToldAndLeftUntouched) {
    const QString path = dir.file("taken.twk");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("anything at all");
    }
    // The expected text is the path in single quotes followed by "already exists".
    dialogs.expectMessage("'" + path + "' already exists");
    // An existing file is reported by returning false, not by throwing.
    EXPECT_FALSE(createDatabase(path));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::None);
    // The message box carries the program's title, only an OK button and no icon.
    EXPECT_EQ(dialogs.shown()[0].title, ui::programTitle());
    // The file's bytes are unchanged.
    EXPECT_EQ(fileBytes(path), QByteArray("anything at all"));
}

TEST_F(CreateTest, OtherFailuresGoToTheCallerAndLeaveNoFile) {
    // The folder does not exist, so creation fails for a reason other than an existing file.
    const QString path = dir.file("no/such/folder/new.twk");
    try {
        createDatabase(path);
        // Reached only if createDatabase returned instead of throwing.
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        // Only the existing-file case is turned into a message and a false result; this error must
        // come through with a different number.
        EXPECT_NE(error.number(), db::kErrDatabaseExists);
    }
    EXPECT_FALSE(QFile::exists(path));

    // The file is closed on return: another workspace may create tables in it at once.
    const QString fresh = dir.file("closed.twk");
    ASSERT_TRUE(createDatabase(fresh));
    db::Workspace workspace("Reopen");
    db::Database database = workspace.openDatabase(fresh);
    // A write transaction from a second workspace can only commit if createDatabase has released
    // the file.
    workspace.beginTrans();
    database.execute("INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Sewing")});
    workspace.commitTrans();
}

// The queries that must stay cheap as the history grows, and the index each
// must be planned with (bench/README.md has the figures). A query of a new
// window that reads rows by an identifying field belongs here too; an empty
// index marks a query planned as a scan on purpose.
TEST_F(CreateTest, HotQueriesArePlannedWithTheirIndexes) {
    // Each entry below names a use, its SQL and parameters, and the index its plan must use. Some
    // statements appear twice with different indexes: each copy checks one table of a join or
    // subquery. An ORDER BY term written with a unary plus, as in +PUNCHES.FTIME, keeps SQLite
    // from sorting through an index on that term.
    const QString path = dir.file("plan.twk");
    ASSERT_TRUE(createDatabase(path));
    db::Workspace workspace("Plans");
    db::Database database = workspace.openDatabase(path);
    // Boolean parameters are built with fromBool, as the programs bind them, so the plans match
    // their calls.
    const db::Value no = db::Value::fromBool(false), yes = db::Value::fromBool(true);
    const db::Value job("J1"), employee("E1"), cutting("Cutting");
    const db::Value station = db::Value::fromInteger(1);
    const db::Value day = db::Value::fromDate(db::Date::fromDate(QDate(2025, 11, 14)));
    const db::Value nextDay = db::Value::fromDate(db::Date::fromDate(QDate(2025, 11, 15)));
    struct Query {
        const char* what;
        const char* sql;
        db::Params params;
        const char* index;
        // With the default of 0, only the index's presence in the plan is checked.
        int searches = 0;  // the plan's lines that search it by a condition, at least
    };
    // Filling every parameter marker with a value of the right type keeps the plan the same as at
    // run time; type affinity can change which index SQLite may use.
    const std::vector<Query> queries = {
        // Stations.
        {"choosing an employee: the open punches",
         "SELECT FJOB, FSTATION, FSTATIONTYPE FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED = ? "
         "ORDER BY FTIME",
         {employee, no},
         "PUNCHES_OPEN"},
        {"punch-out: the punch-in it clears",
         "SELECT FCLEARED FROM PUNCHES WHERE FEMPLOYEE = ? AND FCLEARED = ? AND FJOB = ? "
         "AND FSTATION = ? AND FSTATIONTYPE = ? ORDER BY FTIME",
         {employee, no, job, station, cutting},
         "PUNCHES_OPEN"},
        {"clocked-in check at start and exit",
         "SELECT FEMPLOYEE, FJOB, FCLEARED FROM PUNCHES WHERE FCLEARED = ? AND FSTATION = ? "
         "AND FSTATIONTYPE = ? ORDER BY FEMPLOYEE",
         {no, station, cutting},
         "PUNCHES_OPEN"},
        {"clocked in now",
         "SELECT EMPLOY.FNAME, PUNCHES.FSTATIONTYPE, PUNCHES.FSTATION, PUNCHES.FTIME, "
         "PUNCHES.FJOB FROM EMPLOY INNER JOIN PUNCHES ON EMPLOY.FID = PUNCHES.FEMPLOYEE "
         "WHERE PUNCHES.FCLEARED = ? AND PUNCHES.FSTATIONTYPE = ? ORDER BY EMPLOY.FNAME",
         {no, cutting},
         "PUNCHES_OPEN"},
        {"clocked in now: a group logged out",
         "SELECT FEMPLOYEE, FJOB, FCLEARED FROM PUNCHES WHERE FCLEARED = ? AND FSTATIONTYPE = ? "
         "AND FTIME = ? AND FJOB = ? ORDER BY FEMPLOYEE",
         {no, cutting, day, job},
         "PUNCHES_FTIME"},  // the punches of that second: fewer still
        {"job punch history",
         "SELECT FEMPLOYEE, FAITEMS, FBITEMS, FINOUT, FTIME FROM PUNCHES WHERE FJOB = ? "
         "ORDER BY FTIME DESC",
         {job},
         "PUNCHES_FJOB"},
        {"cutting history",
         "SELECT FEMPLOYEE, FTIME, FSTATION, FMATERIAL FROM CUTS WHERE FJOB = ? "
         "ORDER BY FTIME DESC",
         {job},
         "CUTS_FJOB"},
        {"job material lines: the item's rows",
         "SELECT INVID.FMATERIAL, MATIND.FINCHES FROM MATIND INNER JOIN INVID ON "
         "MATIND.FMATERIAL = INVID.FMATERIAL WHERE INVID.FINVID IN "
         "(SELECT FINVNO FROM INFO WHERE FNUMBER = ?)",
         {job},
         "INVID_FINVID"},
        {"job material lines: the job's item",
         "SELECT INVID.FMATERIAL, MATIND.FINCHES FROM MATIND INNER JOIN INVID ON "
         "MATIND.FMATERIAL = INVID.FMATERIAL WHERE INVID.FINVID IN "
         "(SELECT FINVNO FROM INFO WHERE FNUMBER = ?)",
         {job},
         "INFO_FNUMBER"},
        {"choosing a job for material-use lines: its bill of materials",
         "SELECT INVID.FMATERIAL FROM INVID INNER JOIN INFO ON INVID.FINVID = INFO.FINVNO "
         "WHERE INFO.FNUMBER = ?",
         {job},
         "INVID_FINVID"},
        {"choosing an employee: the jobs to punch in on",
         "SELECT FNUMBER FROM INFO WHERE FFINISH = ? GROUP BY FNUMBER ORDER BY FNUMBER",
         {no},
         "INFO_OPEN"},
        {"packaging punch-out: the job's splits",
         "SELECT FREM, FINVNO, FFINISH FROM INFO WHERE FNUMBER = ? ORDER BY FPRI",
         {job},
         "INFO_FNUMBER"},
        // Job import.
        {"job import: the own job list",
         "select fnumber from main.info group by fnumber order by fnumber",
         {},
         "INFO_FNUMBER"},
        {"job import: the splits of a job it replaces",
         "delete from main.info where fnumber = ?",
         {job},
         "INFO_FNUMBER"},
        // The job browser and new job entry.
        {"job browser: the jobs",
         "SELECT FNUMBER FROM INFO GROUP BY FNUMBER ORDER BY FNUMBER",
         {},
         "INFO_FNUMBER"},
        {"job browser: the splits of a job's priority",
         "SELECT FDUP FROM INFO WHERE FNUMBER = ? AND FPRI IS ? ORDER BY FDUP",
         {job, db::Value::fromByte(1)},
         "INFO_FNUMBER"},
        {"job browser: the job's rows",
         "SELECT * FROM INFO WHERE FNUMBER = ? ORDER BY FDUP",
         {job},
         "INFO_FNUMBER"},
        {"job browser: the job's sums",
         "SELECT SUM(FQTY), SUM(FREM), SUM(FFINISH), SUM(FCUT) FROM INFO WHERE FNUMBER = ?",
         {job},
         "INFO_FNUMBER"},
        {"job save: every split of the job",
         "UPDATE INFO SET FINVNO = ?, FMONEY = ?, FMINPER = ?, FDESCRIPT = ? WHERE FNUMBER = ?",
         {db::Value("IT1"), db::Value::fromDouble(1), db::Value::fromDouble(1), db::Value("x"),
          job},
         "INFO_FNUMBER"},
        {"an item's values row",
         "SELECT FINDEX, FMATERIAL FROM INVID WHERE FINVID = ?",
         {db::Value("IT1")},
         "INVID_FINVID"},
        {"the inventory ids",
         "SELECT DISTINCT FINVID FROM INVID WHERE FINVID IS NOT NULL ORDER BY FINVID",
         {},
         "INVID_FINVID"},
        {"new job: the number in use",
         "SELECT 1 FROM INFO WHERE FNUMBER = ? LIMIT 1",
         {job},
         "INFO_FNUMBER"},
        {"removing an item: the jobs that make it",
         "SELECT FNUMBER FROM INFO WHERE FINVNO = ? GROUP BY FNUMBER",
         {db::Value("IT1")},
         "INFO_FINVNO"},
        {"duplicating an item: its rows",
         "SELECT FMATERIAL, FSTEP FROM INVID WHERE FINVID = ? ORDER BY FINDEX",
         {db::Value("IT1")},
         "INVID_FINVID"},
        {"new job: the item's earliest job",
         "SELECT FDESCRIPT, FPERSONS, FGROUP FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
         {db::Value("IT1")},
         "INFO_FINVNO"},
        // The job archive.
        {"archiving: the job list",
         "SELECT FNUMBER, first(FINVNO) AS finventory, first(FDESCRIPT) AS fdescription FROM INFO "
         "GROUP BY FNUMBER ORDER BY FNUMBER",
         {},
         "INFO_FNUMBER"},
        {"archiving and restoring: the splits of a job that leave or are replaced",
         "DELETE FROM INFO WHERE FNUMBER = ?",
         {job},
         "INFO_FNUMBER"},
        // Job split, deletion, renumbering and specification sheets.
        {"job deletion: the job list with each job's first description and item",
         "SELECT FNUMBER, first(FDESCRIPT), first(FINVNO) FROM INFO GROUP BY FNUMBER "
         "ORDER BY FNUMBER",
         {},
         "INFO_FNUMBER"},
        {"job split: the codes taken",
         "SELECT FDUP FROM INFO WHERE FNUMBER = ?",
         {job},
         "INFO_FNUMBER"},
        {"job renumbering: the current split",
         "UPDATE INFO SET FNUMBER = ? WHERE FNUMBER = ? AND FDUP = ?",
         {db::Value("J2"), job, db::Value("a")},
         "INFO_FNUMBER"},
        {"specification sheets: a job's sheet",
         "SELECT * FROM SPECS WHERE FJOB = ?",
         {job},
         "SPECS_FJOB"},
        {"specification sheets: a job has a sheet",
         "SELECT 1 FROM SPECS WHERE FJOB = ? LIMIT 1",
         {job},
         "SPECS_FJOB"},
        // Job computations.
        {"packaged items of a job",
         "select sum(faitems) as total from punches where fjob = ? and fstationtype = ?",
         {job, db::Value("Packaging")},
         "PUNCHES_FJOB"},
        {"labour: a job's station types",
         "select fstationtype from punches where fjob = ? group by fstationtype",
         {job},
         "PUNCHES_FJOB"},
        {"labour: one employee's punches on a job",
         "select finout, ftime, faitems, fbitems from punches where fjob = ? and "
         "fstationtype = ? and femployee = ? order by ftime",
         {job, cutting, employee},
         "PUNCHES_FJOB"},
        {"material cost: a job's cuts, job number as a literal",
         "select fmaterial, fun_ply, fin_ply, ftot_ply, ftot_units from cuts where fjob= 'j1 '",
         {},
         "CUTS_FJOB"},
        {"material cost: a material's price",
         "select sum(finches) as perinch, sum(fprice) as price from matind where fmaterial = ?",
         {db::Value("Denim")},
         "MATIND_FMATERIAL"},
        {"material catalogue: the rows of a name",
         "SELECT COUNT(*) FROM MATIND WHERE FMATERIAL = ? AND rowid <> ?",
         {db::Value("Denim"), db::Value::fromLong(1)},
         "MATIND_FMATERIAL"},
        {"item material cost: the item's rows",
         "select fmaterial, finches, fqty from invid where finvid = ?",
         {db::Value("IT1")},
         "INVID_FINVID"},
        // Material instances.
        {"material instances chooser: the job numbers",
         "SELECT FNUMBER FROM INFO WHERE FNUMBER IS NOT NULL GROUP BY FNUMBER ORDER BY FNUMBER",
         {},
         "INFO_FNUMBER"},
        {"material instances chooser: the inventory ids",
         "SELECT FINVID FROM INVID WHERE FINVID IS NOT NULL GROUP BY FINVID ORDER BY FINVID",
         {},
         "INVID_FINVID"},
        {"material instances chooser: a job's item",
         "SELECT FINVNO FROM INFO WHERE FNUMBER = ? AND IFNULL(FINVNO, '') <> '' "
         "GROUP BY FINVNO ORDER BY FINVNO LIMIT 1",
         {job},
         "INFO_FNUMBER"},
        {"material instances: the item's materials",
         "SELECT FMATERIAL FROM INVID WHERE FINVID = ? AND IFNULL(FMATERIAL, '') <> '' "
         "GROUP BY FMATERIAL ORDER BY FMATERIAL",
         {db::Value("IT1")},
         "INVID_FINVID"},
        // Punch editing.
        {"punch selection: a job's punches counted",
         "SELECT count(*) FROM PUNCHES WHERE PUNCHES.FJOB = ?",
         {job},
         "PUNCHES_FJOB"},
        {"punch editor: a job's cleared punches",
         "SELECT PUNCHES.rowid AS punch, EMPLOY.FNAME, PUNCHES.FTIME FROM PUNCHES INNER JOIN "
         "EMPLOY ON PUNCHES.FEMPLOYEE = EMPLOY.FID WHERE PUNCHES.FCLEARED = ? AND PUNCHES.FJOB = ? "
         "ORDER BY +PUNCHES.FTIME, +PUNCHES.rowid",
         {yes, job},
         "PUNCHES_FJOB"},
        {"punch selection: a range's punches counted",
         "SELECT count(*) FROM PUNCHES WHERE PUNCHES.FTIME > ? AND PUNCHES.FTIME < ?",
         {day, nextDay},
         "PUNCHES_FTIME"},
        {"punch editor: a range's cleared punches",
         "SELECT PUNCHES.rowid AS punch, EMPLOY.FNAME, PUNCHES.FTIME FROM PUNCHES INNER JOIN "
         "EMPLOY ON PUNCHES.FEMPLOYEE = EMPLOY.FID WHERE PUNCHES.FCLEARED = ? AND PUNCHES.FTIME > "
         "? "
         "AND PUNCHES.FTIME < ? ORDER BY +PUNCHES.FJOB, +PUNCHES.rowid",
         {yes, day, nextDay},
         "PUNCHES_FTIME"},
        // Office: the punch archive.
        {"punch archive: the days that have punches, a search of the index each",
         "WITH RECURSIVE days(day) AS ("
         "SELECT (SELECT substr(min(FTIME), 1, 10) FROM PUNCHES WHERE FTIME >= '') "
         "UNION SELECT (SELECT substr(min(FTIME), 1, 10) FROM PUNCHES "
         "WHERE FTIME >= substr(day, 1, 9) || char(unicode(substr(day, 10)) + 1)) "
         "FROM days WHERE day IS NOT NULL) "
         "SELECT day FROM days WHERE day IS NOT NULL ORDER BY day",
         {},
         "PUNCHES_FTIME",
         2},  // the first day's search and every later one: no walk from its start
        {"punch archive: a year's punches to move",
         "SELECT rowid, FTIME FROM PUNCHES WHERE FTIME >= ? AND FTIME < ? AND FCLEARED = ? AND "
         "NOT EXISTS (SELECT 1 FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB) "
         "ORDER BY FTIME, rowid",
         {day, nextDay, yes},
         "PUNCHES_FTIME"},
        {"punch archive: whether a punch's job is still in INFO",
         "SELECT rowid, FTIME FROM PUNCHES WHERE FTIME >= ? AND FTIME < ? AND FCLEARED = ? AND "
         "NOT EXISTS (SELECT 1 FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB) "
         "ORDER BY FTIME, rowid",
         {day, nextDay, yes},
         "INFO_FNUMBER"},
        // Office: the hours reports.
        {"hours reports: the week's punches",
         "SELECT FEMPLOYEE, FINOUT, FTIME, FJOB, FJOBBABBLE FROM PUNCHES "
         "WHERE FTIME >= ? AND FTIME < ? ORDER BY FEMPLOYEE, FTIME, rowid",
         {day, nextDay},
         "PUNCHES_FTIME"},
        {"hours detail: one employee's punches of the week",
         "SELECT FEMPLOYEE, FINOUT, FTIME, FJOB, FJOBBABBLE FROM PUNCHES "
         "WHERE FTIME >= ? AND FTIME < ? AND FEMPLOYEE = ? ORDER BY FEMPLOYEE, FTIME, rowid",
         {day, nextDay, employee},
         "PUNCHES_FTIME"},
        // Job documents: the job steps report and its dialog.
        {"job steps: the job's punches",
         "SELECT rowid, FINOUT, FTIME, FJOBBABBLE, FAITEMS, FEMPLOYEE, DENSE_RANK() OVER "
         "(ORDER BY FEMPLOYEE) FROM PUNCHES WHERE FJOB = ? ORDER BY FEMPLOYEE, FTIME, rowid",
         {job},
         "PUNCHES_FJOB"},
        {"job steps: an item's first job",
         "SELECT FNUMBER FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
         {db::Value("IT1")},
         "INFO_FINVNO"},
        {"job steps dialog: the job numbers",
         "SELECT FNUMBER FROM INFO WHERE FNUMBER IS NOT NULL GROUP BY FNUMBER ORDER BY FNUMBER",
         {},
         "INFO_FNUMBER"},
        {"job steps dialog: the inventory ids",
         "SELECT FINVID FROM INVID WHERE FINVID IS NOT NULL GROUP BY FINVID ORDER BY FINVID",
         {},
         "INVID_FINVID"},
        // The one-job reports and their dialogs.
        {"job information report: the job's splits",
         "SELECT FINVNO, FMONEY, FMINPER, FDESCRIPT, FDUP, FGROUP, FDATE, FBEGIN, FQTY, FREM, "
         "FPERSONS, FFINISH, FCUT FROM INFO WHERE FNUMBER = ? ORDER BY FDUP, rowid",
         {job},
         "INFO_FNUMBER"},
        {"job information report: the totals",
         "SELECT SUM(FQTY) AS tqty, SUM(FPERSONS) AS tpersons, AVG(FMINPER) AS tminper, "
         "SUM(FREM) AS trem FROM INFO WHERE FNUMBER = ?",
         {job},
         "INFO_FNUMBER"},
        {"job cutting history report",
         "SELECT c.FJOB, c.FTIME, c.FSTATION, c.FMATERIAL, c.FUN_PLY, c.FIN_PLY, c.FTOT_PLY, "
         "c.FTOT_UNITS, e.FNAME FROM CUTS c INNER JOIN EMPLOY e ON c.FEMPLOYEE = e.FID "
         "WHERE c.FJOB = ? ORDER BY c.FMATERIAL, c.FTIME, c.FSTATION, c.FEMPLOYEE, c.rowid",
         {job},
         "CUTS_FJOB"},
        {"job cutting history dialog: the jobs",
         "SELECT FJOB FROM CUTS GROUP BY FJOB ORDER BY FJOB",
         {},
         "CUTS_FJOB"},
        {"specification sheet: the job's first row",
         "SELECT FINVNO, FDESCRIPT, FBEGIN, FDATE, FQTY, FNUMBER FROM INFO WHERE FNUMBER = ? "
         "ORDER BY rowid LIMIT 1",
         {job},
         "INFO_FNUMBER"},
        {"specification sheet: the item's steps",
         "SELECT FSTEP, FMATERIAL FROM INVID WHERE FINVID = ? ORDER BY FSTEPORDER, rowid",
         {db::Value("IT1")},
         "INVID_FINVID"},
        {"specification sheet: the job's sheet",
         "SELECT FCOMPANY, FCALC1, FCALC2, FCALC3, FCOMMENTS, FINSPECT, FDATE, FPASS FROM SPECS "
         "WHERE FJOB = ? ORDER BY rowid LIMIT 1",
         {job},
         "SPECS_FJOB"},
        // Reports: the units completed summary and the task history.
        {"units completed: the week's packaging punches",
         "SELECT PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME, PUNCHES.FAITEMS, PUNCHES.FBITEMS "
         "FROM PUNCHES INNER JOIN INFO ON INFO.rowid = "
         "(SELECT MIN(rowid) FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB) "
         "WHERE PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ? AND PUNCHES.FSTATIONTYPE = ? "
         "ORDER BY PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME, PUNCHES.rowid",
         {day, nextDay, db::Value("Packaging")},
         "PUNCHES_FTIME"},
        {"units completed: the first split of each punch's job",
         "SELECT PUNCHES.FJOB, INFO.FINVNO, PUNCHES.FTIME, PUNCHES.FAITEMS, PUNCHES.FBITEMS "
         "FROM PUNCHES INNER JOIN INFO ON INFO.rowid = "
         "(SELECT MIN(rowid) FROM INFO WHERE INFO.FNUMBER = PUNCHES.FJOB) "
         "WHERE PUNCHES.FTIME >= ? AND PUNCHES.FTIME < ? AND PUNCHES.FSTATIONTYPE = ? "
         "ORDER BY PUNCHES.FTIME, INFO.FINVNO, PUNCHES.rowid",
         {day, nextDay, db::Value("Packaging")},
         "INFO_FNUMBER"},
        {"task history: the jobs",
         "SELECT FJOB FROM PUNCHES GROUP BY FJOB ORDER BY FJOB",
         {},
         "PUNCHES_FJOB"},
        {"task history: a job's punches",
         "SELECT FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FJOBBABBLE, FAITEMS, FBITEMS "
         "FROM PUNCHES WHERE FJOB = ? ORDER BY FSTATIONTYPE, FEMPLOYEE, FTIME, rowid",
         {job},
         "PUNCHES_FJOB"},
        {"task history: the punches without a job",
         "SELECT FSTATIONTYPE, FEMPLOYEE, FTIME, FINOUT, FJOBBABBLE, FAITEMS, FBITEMS "
         "FROM PUNCHES WHERE FJOB IS NULL ORDER BY FSTATIONTYPE, FEMPLOYEE, FTIME, rowid",
         {},
         "PUNCHES_FJOB"},
        // Job documents: the project order, cut and strip cut sheets, the bill
        // of materials and their dialogs.
        {"job documents: the job's first split",
         "SELECT FNUMBER, FINVNO, FDESCRIPT, FDATE, FBEGIN, FQTY FROM INFO WHERE FNUMBER = ? "
         "ORDER BY rowid LIMIT 1",
         {job},
         "INFO_FNUMBER"},
        {"job documents: an item's first job",
         "SELECT FNUMBER, FINVNO, FDESCRIPT, FDATE, FBEGIN, FQTY FROM INFO WHERE FINVNO = ? "
         "ORDER BY rowid LIMIT 1",
         {db::Value("IT1")},
         "INFO_FINVNO"},
        {"job documents: the item's cut-sheet materials",
         "SELECT FMATERIAL, FCOLOR, FQTY, FINCHES FROM INVID WHERE FINVID = ? AND FCUTSHEET <> 0 "
         "ORDER BY FQTY, rowid",
         {db::Value("IT1")},
         "INVID_FINVID"},
        {"bill of materials: the item's rows",
         "SELECT FINCHES, FMATERIAL, FQTY FROM INVID WHERE FINVID = ? ORDER BY FMATERIAL, rowid",
         {db::Value("IT1")},
         "INVID_FINVID"},
        {"bill of materials: a material's catalogue price",
         "SELECT FPRICE, FINCHES FROM MATIND WHERE FMATERIAL = ? ORDER BY rowid LIMIT 1",
         {db::Value("Denim")},
         "MATIND_FMATERIAL"},
        {"bill of materials: a job's description",
         "SELECT FDESCRIPT FROM INFO WHERE FINVNO = ? ORDER BY rowid LIMIT 1",
         {db::Value("IT1")},
         "INFO_FINVNO"},
        {"document dialogs: the order of a job",
         "SELECT FQTY FROM INFO WHERE FNUMBER = ? ORDER BY rowid LIMIT 1",
         {job},
         "INFO_FNUMBER"},
        {"document dialogs: the inventory ids",
         "SELECT FINVID FROM INVID GROUP BY FINVID ORDER BY FINVID",
         {},
         "INVID_FINVID"},
        // A plain FEMPLOYEE = ? reads the whole history: no index holds every
        // punch of an employee.
        {"employee punch history, as a whole",
         "SELECT FJOB, FAITEMS, FBITEMS, FINOUT, FTIME FROM PUNCHES WHERE FEMPLOYEE = ? "
         "ORDER BY FTIME DESC",
         {employee},
         ""},
        {"employee punch history: the cleared punches",
         "SELECT FJOB, FTIME FROM (SELECT rowid AS TW_ROW, FJOB, FTIME FROM PUNCHES WHERE "
         "FEMPLOYEE = ? AND FCLEARED IS NOT 0 UNION ALL SELECT rowid, FJOB, FTIME FROM PUNCHES "
         "WHERE FEMPLOYEE = ? AND FCLEARED = 0) ORDER BY FTIME DESC, TW_ROW",
         {employee, employee},
         "PUNCHES_EMPLOYEE"},
        {"employee punch history: the open punches",
         "SELECT FJOB, FTIME FROM (SELECT rowid AS TW_ROW, FJOB, FTIME FROM PUNCHES WHERE "
         "FEMPLOYEE = ? AND FCLEARED IS NOT 0 UNION ALL SELECT rowid, FJOB, FTIME FROM PUNCHES "
         "WHERE FEMPLOYEE = ? AND FCLEARED = 0) ORDER BY FTIME DESC, TW_ROW",
         {employee, employee},
         "PUNCHES_OPEN"},
        {"clocked in today: the day's punches",
         "SELECT EMPLOY.FNAME FROM EMPLOY INNER JOIN (SELECT FEMPLOYEE FROM PUNCHES "
         "WHERE FTIME >= ? AND FTIME < ? UNION SELECT FEMPLOYEE FROM PUNCHES WHERE FCLEARED = ?) "
         "AS DAY ON EMPLOY.FID = DAY.FEMPLOYEE GROUP BY EMPLOY.FNAME ORDER BY EMPLOY.FNAME",
         {day, nextDay, no},
         "PUNCHES_FTIME"},
        {"clocked in today: the open punches",
         "SELECT EMPLOY.FNAME FROM EMPLOY INNER JOIN (SELECT FEMPLOYEE FROM PUNCHES "
         "WHERE FTIME >= ? AND FTIME < ? UNION SELECT FEMPLOYEE FROM PUNCHES WHERE FCLEARED = ?) "
         "AS DAY ON EMPLOY.FID = DAY.FEMPLOYEE GROUP BY EMPLOY.FNAME ORDER BY EMPLOY.FNAME",
         {day, nextDay, no},
         "PUNCHES_OPEN"},
    };
    // SCOPED_TRACE puts the entry's description on any failure inside this pass.
    for (const Query& query : queries) {
        SCOPED_TRACE(query.what);
        const QStringList plan = planOf(database, query.sql, query.params);
        const QString index = QString::fromLatin1(query.index);
        // An empty index name means the plan must mention no index at all: the query is a full
        // scan on purpose.
        if (index.isEmpty()) {
            for (const QString& line : plan)
                EXPECT_FALSE(line.contains("INDEX")) << line.toStdString();
        } else {
            // The plan must name the index as "USING INDEX" or "USING COVERING INDEX". The word
            // boundary stops a longer name that starts the same way from counting, so PUNCHES_FJOB
            // would not pass on a hypothetical PUNCHES_FJOB2.
            const bool used = plan.join('\n').contains(
                QRegularExpression("USING (COVERING )?INDEX " + index + "\\b"));
            EXPECT_TRUE(used) << plan.join(" | ").toStdString();
            // Only SEARCH steps put a condition in parentheses after the index name; a scan that
            // merely walks an index has none. The punch archive entry needs at least two such
            // lines: one for the first day and one for each later step of the recursion.
            const qsizetype searches =
                plan.filter(QRegularExpression("INDEX " + index + " \\(")).size();
            EXPECT_GE(searches, query.searches) << plan.join(" | ").toStdString();
        }
    }
}

// A file written before the indexes and the yes/no defaults: a table
// definition without DEFAULT 0, no indexes, no SPECS, empty yes/no fields.
class OlderFileTest : public CreateTest {
protected:
    // Builds a current file first, then rewrites it with the outside shell to take away what the
    // upgrade must add back.
    void SetUp() override {
        CreateTest::SetUp();
        path = dir.file("older.twk");
        ASSERT_TRUE(createDatabase(path));
        // writable_schema lets the UPDATE strip " DEFAULT 0" from the stored table definitions.
        // user_version 0 marks the file as not upgraded; the upgrade test later expects 1.
        QStringList sql = {"PRAGMA writable_schema = ON",
                           "UPDATE sqlite_master SET sql = replace(sql, ' DEFAULT 0', '') "
                           "WHERE type = 'table'",
                           "PRAGMA writable_schema = OFF", "PRAGMA user_version = 0"};
        // Every production index is dropped, so the upgrade must recreate each one.
        for (const db::IndexDef& index : productionIndexes()) sql << "DROP INDEX " + index.name;
        sql << "DROP TABLE SPECS";
        // The first punch has six NULL yes/no fields and the second five, since its FSUPERVISOR is
        // 0: eleven in all. The INFO row adds one, counted once per row. PUNCH2019 copies both
        // punches, each with FAUTOLOG NULL, adding two. That makes the 14 that SetUp asserts.
        // PUNCHLIST holds the same rows but is not counted.
        sql << "INSERT INTO PUNCHES (FEMPLOYEE, FJOB, FINOUT, FTIME, FCLEARED, FSUPERVISOR, "
               "FTROUBLE1, FTROUBLE2, FTROUBLE3, FTROUBLE4, FAUTOLOG) VALUES "
               "('E1', 'J1', 'Clock In', '2020-01-06 08:00:00', 0, NULL, NULL, NULL, NULL, NULL, "
               "NULL), ('E1', 'J1', 'Clock Out', '2020-01-06 12:00:00', -1, 0, NULL, NULL, NULL, "
               "NULL, NULL)"
            << "INSERT INTO INFO (FNUMBER, FDUP, FFINISH, FCUT) VALUES ('J1', 'a', NULL, NULL)"
            << "CREATE TABLE PUNCH2019 AS SELECT * FROM PUNCHES"
            << "CREATE TABLE PUNCHLIST AS SELECT * FROM PUNCHES";
        // Empty output means every statement in the batch ran without error.
        ASSERT_EQ(shell(path, sql.join("; ")), "");
        ASSERT_EQ(emptyYesNo(), 14);
    }

    // Empty yes/no fields in PUNCHES, INFO and the punch archive.
    int emptyYesNo() {
        // PUNCHES is counted once per empty field; INFO and PUNCH2019 are counted once per row
        // with any empty field, matching the 14 worked out in SetUp.
        return shell(path,
                     "SELECT (SELECT count(*) FROM PUNCHES WHERE FTROUBLE1 IS NULL) + (SELECT "
                     "count(*) FROM PUNCHES WHERE FTROUBLE2 IS NULL) + (SELECT count(*) FROM "
                     "PUNCHES WHERE FTROUBLE3 IS NULL) + (SELECT count(*) FROM PUNCHES WHERE "
                     "FTROUBLE4 IS NULL) + (SELECT count(*) FROM PUNCHES WHERE FAUTOLOG IS NULL) + "
                     "(SELECT count(*) FROM PUNCHES WHERE FSUPERVISOR IS NULL) + (SELECT count(*) "
                     "FROM INFO WHERE FFINISH IS NULL OR FCUT IS NULL) + (SELECT count(*) FROM "
                     "PUNCH2019 WHERE FAUTOLOG IS NULL OR FSUPERVISOR IS NULL)")
            .toInt();
    }

    // SkipEmptyParts turns the shell's empty output into an empty list when the file has no
    // indexes.
    QStringList indexes() {
        return shell(path, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")
            .split('\n', Qt::SkipEmptyParts);
    }

    QString path;
};

TEST_F(OlderFileTest, GainsIndexesDefaultsAndFalseYesNoFieldsOnceAtOpen) {
    // databasePath, openDatabase and mainDb come from the CoreTest fixture; opening is what runs
    // the upgrade.
    databasePath = path;
    openDatabase();
    ASSERT_TRUE(mainDb.isOpen());
    QStringList expected;
    for (const db::IndexDef& index : productionIndexes()) expected << index.name;
    expected.sort();
    // After the upgrade the file holds exactly the production indexes, compared as sorted names.
    EXPECT_EQ(indexes(), expected);
    EXPECT_EQ(emptyYesNo(), 0);
    // A table that only looks like an archive is not this program's to change.
    EXPECT_EQ(shell(path, "SELECT count(*) FROM PUNCHLIST WHERE FAUTOLOG IS NULL"), "2");
    // user_version 1 records that the upgrade is done.
    EXPECT_EQ(shell(path, "PRAGMA user_version"), "1");
    EXPECT_TRUE(mainDb.tableNames().contains("SPECS"));
    // New rows, through any writer, get False.
    shell(path, "INSERT INTO PUNCHES (FEMPLOYEE) VALUES ('E2')");
    mainDb.execute("INSERT INTO INFO (FNUMBER) VALUES ('J2')");
    EXPECT_EQ(shell(path, "SELECT FAUTOLOG FROM PUNCHES WHERE FEMPLOYEE = 'E2'"), "0");
    EXPECT_EQ(shell(path, "SELECT FFINISH FROM INFO WHERE FNUMBER = 'J2'"), "0");
    // Rewriting the schema text must leave a file SQLite still accepts as consistent.
    EXPECT_EQ(shell(path, "PRAGMA integrity_check"), "ok");

    // Once: a later start reads the whole file no more.
    shell(path, "UPDATE PUNCHES SET FAUTOLOG = NULL WHERE FEMPLOYEE = 'E2'");
    // Reopening the upgraded file leaves the NULL just written in place: the upgrade does not run
    // again.
    openDatabase();
    EXPECT_EQ(shell(path, "SELECT count(*) FROM PUNCHES WHERE FAUTOLOG IS NULL"), "1");
}

// A second connection holds a punch row in edit, so the upgrade's writes cannot go through.
// Opening must still succeed on the unchanged file and read it. Once the row is released, the next
// open performs the upgrade.
TEST_F(OlderFileTest, AFileThatCannotBeChangedWorksOnAsItIsUntilItCan) {
    // Another program holds a row that the change would write.
    db::Workspace other("Other");
    db::Database otherDb = other.openDatabase(path);
    db::Recordset held = otherDb.openRecordset("SELECT * FROM PUNCHES WHERE FINOUT = 'Clock In'");
    held.edit();
    databasePath = path;
    openDatabase();
    ASSERT_TRUE(mainDb.isOpen());
    // The path is kept, so the file was neither rejected nor replaced.
    EXPECT_EQ(databasePath, path);
    db::Recordset rows =
        mainDb.openRecordset("SELECT count(*) AS n FROM PUNCHES WHERE FEMPLOYEE = ?",
                             db::RecordsetType::Snapshot, {db::Value("E1")});
    // Reads still work: both E1 punches are counted.
    EXPECT_EQ(rows.field("n").toLong(), 2);
    // Nothing of the upgrade was written: no indexes, all 14 empty fields, no SPECS.
    EXPECT_TRUE(indexes().isEmpty());
    EXPECT_EQ(emptyYesNo(), 14);
    EXPECT_FALSE(mainDb.tableNames().contains("SPECS"));

    held.cancelUpdate();
    // The file still lacks the upgrade, so this open performs it in full.
    openDatabase();
    EXPECT_EQ(indexes().size(), static_cast<int>(productionIndexes().size()));
    EXPECT_EQ(emptyYesNo(), 0);
}

// Lowering RLIMIT_FSIZE makes writes fail part way. With SIGXFSZ ignored, a write past the limit
// returns an error instead of killing the test process with the signal.
TEST_F(CreateTest, ACreationThatFailsHalfWayLeavesNoFile) {
    // Writes beyond 16 KiB fail as on a full disk: the header fits, the tables do not.
    const QString path = dir.file("full.twk");
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    try {
        createDatabase(path);
    } catch (const db::DbError& e) {
        error = e.number();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousHandler);
    // The failure must reach the caller as a database error whose number is not the existing-file
    // one.
    EXPECT_NE(error, 0);
    EXPECT_NE(error, db::kErrDatabaseExists);
    EXPECT_FALSE(QFile::exists(path));
    // Neither the file nor its rollback journal is left behind.
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    // A second try, with room, finds no half-made file in the way.
    EXPECT_TRUE(createDatabase(path));
    // The second try shows no message, so no leftover file stood in its way.
    EXPECT_TRUE(dialogs.shown().empty());
}
