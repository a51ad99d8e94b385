/*
 * Exercises the engine's row locks on table T from many sides: workspaces in this process, peer
 * processes driven by text commands, SQL of many shapes, nested and open transactions, killed
 * processes, other file names and another user. Most tests use the Locks fixture, which adds three
 * rows to a fresh EngineFile and keeps their row ids. A row is reached through rowSet, and a
 * failure is read as an error number through errorOf. Peers answer each command with "ok", "ok N"
 * or "error N", so each test steps both sides in a fixed order. A lock lasts from edit until
 * update or cancelUpdate, or until its transaction ends, and the tests check that it goes away
 * when its owner is destroyed or killed.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "tests/support/ErrorOf.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

#include "EngineFile.h"
#include "tests/support/PeerProcess.h"

using support::errorOf;
using support::PeerProcess;

using db::Recordset;
using db::Value;

namespace {

// Opens a dynaset over the one row of T whose FINDEX equals rowid, bound as a parameter, so edit()
// on the result targets exactly that row.
Recordset rowSet(db::Database& database, qint64 rowid) {
    return database.openRecordset(QStringLiteral("SELECT * FROM T WHERE FINDEX = ?"),
                                  db::RecordsetType::Dynaset, {Value::fromLong(rowid)});
}

// Two rows share FJOB 'J1' and one has 'J2', so an update on 'J1' is expected to count 2 and one
// on 'J2' to count 1.
class Locks : public ::testing::Test {
protected:
    void SetUp() override {
        first = t.addRow(QStringLiteral("one"), QStringLiteral("J1"));
        second = t.addRow(QStringLiteral("two"), QStringLiteral("J1"));
        third = t.addRow(QStringLiteral("three"), QStringLiteral("J2"));
    }
    // Supplies its own workspace and database (t.workspace, t.database) besides the path, plus
    // name and count helpers that the checks read back through.
    EngineFile t;
    // Row ids returned by addRow, used as FINDEX in rowSet and in the peers' "edit T <id>"
    // commands.
    qint64 first = 0, second = 0, third = 0;
};

}  // namespace

TEST_F(Locks, EditLocksARowAgainstOtherWorkspacesOfTheProcess) {
    db::Workspace a(QStringLiteral("A")), b(QStringLiteral("B"));
    db::Database dbA = a.openDatabase(t.path()), dbB = b.openDatabase(t.path());
    Recordset rsA = rowSet(dbA, first), rsB = rowSet(dbB, first);
    Recordset otherRow = rowSet(dbB, second);

    // A's edit takes the row lock; B, another workspace of the same process, is refused both edit
    // and remove on that row.
    rsA.edit();
    EXPECT_EQ(errorOf([&] { rsB.edit(); }), db::kErrRowLocked);
    EXPECT_EQ(errorOf([&] { rsB.remove(); }), db::kErrRowLocked);
    otherRow.edit();  // only that row is held
    otherRow.cancelUpdate();
    rsA.setField(QStringLiteral("FNAME"), Value("uno"));
    // Outside a transaction, update both saves and releases A's lock, so B's following edit
    // succeeds.
    rsA.update();
    rsB.edit();
    EXPECT_EQ(rsB.field(QStringLiteral("FNAME")).toString(),
              QStringLiteral("uno"));  // re-read on edit
    // Now B holds the row, so the lock works in both directions.
    EXPECT_EQ(errorOf([&] { rsA.edit(); }), db::kErrRowLocked);
    rsB.cancelUpdate();
    rsA.edit();
    rsA.cancelUpdate();

    // Inside a transaction a changed row stays held until the end.
    a.beginTrans();
    rsA.edit();
    rsA.setField(QStringLiteral("FNAME"), Value("eins"));
    rsA.update();
    // The change is saved, yet B is still refused while A's transaction is open; only commitTrans
    // frees the row.
    EXPECT_EQ(errorOf([&] { rsB.edit(); }), db::kErrRowLocked);
    a.commitTrans();
    rsB.edit();
    rsB.cancelUpdate();

    // A record set that goes away lets its row go.
    {
        // temporary is destroyed mid-edit without cancelUpdate; thirdB's edit can succeed only if
        // that destruction released the lock.
        Recordset temporary = rowSet(dbA, third);
        temporary.edit();
    }
    Recordset thirdB = rowSet(dbB, third);
    thirdB.edit();
    thirdB.cancelUpdate();
}

TEST_F(Locks, EditConflictsBetweenProcessesAndDiesWithTheProcess) {
    db::Workspace ws(QStringLiteral("Local"));
    db::Database database = ws.openDatabase(t.path());
    Recordset rs = rowSet(database, first);
    {
        // A separate process on the same file; send writes one command and returns the peer's
        // reply line.
        PeerProcess peer(t.path());
        ASSERT_TRUE(peer.started());
        // The peer holds the first row, and the local edit is refused across the process boundary.
        EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("ok"));
        EXPECT_EQ(errorOf([&] { rs.edit(); }), db::kErrRowLocked);
        EXPECT_EQ(peer.send(QStringLiteral("set FNAME peer")), QStringLiteral("ok"));
        EXPECT_EQ(peer.send(QStringLiteral("update")), QStringLiteral("ok"));
        // After the peer's update the row is free, and the local edit reads the peer's saved
        // value.
        rs.edit();
        EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("peer"));
        // Roles reversed: while this process holds the row, the peer's edit fails with error 3260.
        EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("error 3260"));
        rs.cancelUpdate();
        EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("ok"));
        EXPECT_EQ(peer.send(QStringLiteral("cancel")), QStringLiteral("ok"));

        // Inside the peer's transaction its saved change keeps the row locked; after rollback the
        // row is free and FNAME is back to 'peer', the value committed earlier.
        EXPECT_EQ(peer.send(QStringLiteral("begin")), QStringLiteral("ok"));
        EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("ok"));
        EXPECT_EQ(peer.send(QStringLiteral("set FNAME txn")), QStringLiteral("ok"));
        EXPECT_EQ(peer.send(QStringLiteral("update")), QStringLiteral("ok"));
        EXPECT_EQ(errorOf([&] { rs.edit(); }), db::kErrRowLocked);
        EXPECT_EQ(peer.send(QStringLiteral("rollback")), QStringLiteral("ok"));
        rs.edit();
        EXPECT_EQ(rs.field(QStringLiteral("FNAME")).toString(), QStringLiteral("peer"));
        rs.cancelUpdate();

        // The peer holds the row and is then killed without cancelling, so only the process ending
        // can release it.
        EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("ok"));
        EXPECT_EQ(errorOf([&] { rs.edit(); }), db::kErrRowLocked);
        peer.kill();
    }
    rs.edit();  // the killed process held the lock; it is gone with it
    rs.cancelUpdate();
}

TEST_F(Locks, SqlChangesFailWholeOnAHeldRow) {
    db::Workspace ws(QStringLiteral("Local"));
    db::Database database = ws.openDatabase(t.path());
    PeerProcess peer(t.path());
    ASSERT_TRUE(peer.started());

    // Held by an edit in another process.
    ASSERT_EQ(peer.send(QStringLiteral("edit T %1").arg(second)), QStringLiteral("ok"));
    // The lower-case 'j1' is expected to reach the J1 rows, including the held second row, so the
    // whole update is refused.
    EXPECT_EQ(errorOf([&] {
                  database.execute(QStringLiteral("UPDATE T SET FNAME = 'x' WHERE FJOB = ?"),
                                   {Value("j1")});
              }),
              db::kErrRowLocked);
    EXPECT_EQ(errorOf([&] { database.execute(QStringLiteral("DELETE FROM T")); }),
              db::kErrRowLocked);
    // Neither refused statement changed anything: the first row keeps its name and all three rows
    // remain.
    EXPECT_EQ(t.name(first), QStringLiteral("one"));
    EXPECT_EQ(t.count(QStringLiteral("T")), 3);
    // Rows the statement does not reach are free.
    EXPECT_EQ(database.execute(QStringLiteral("UPDATE T SET FNAME = 'drei' WHERE FJOB = 'J2'")), 1);
    ASSERT_EQ(peer.send(QStringLiteral("cancel")), QStringLiteral("ok"));

    // Changed inside the other process's open transaction.
    ASSERT_EQ(peer.send(QStringLiteral("begin")), QStringLiteral("ok"));
    // The peer changes the first row inside its open transaction; "ok 1" is its affected-row
    // count.
    ASSERT_EQ(
        peer.send(QStringLiteral("exec UPDATE T SET FMEMO = 'peer' WHERE FINDEX = %1").arg(first)),
        QStringLiteral("ok 1"));
    // The delete of the J1 rows reaches that row and is refused; after the peer commits, the J1
    // update goes through and counts 2.
    EXPECT_EQ(errorOf([&] { database.execute(QStringLiteral("DELETE FROM T WHERE FJOB = 'J1'")); }),
              db::kErrRowLocked);
    ASSERT_EQ(peer.send(QStringLiteral("commit")), QStringLiteral("ok"));
    EXPECT_EQ(
        database.execute(QStringLiteral("UPDATE T SET FNAME = 'x' WHERE FJOB = ?"), {Value("J1")}),
        2);

    // A change made in our own transaction holds its rows against the peer until commit.
    ws.beginTrans();
    EXPECT_EQ(database.execute(QStringLiteral("UPDATE T SET FNAME = 'mine' WHERE FINDEX = ?"),
                               {Value::fromLong(third)}),
              1);
    // The peer is refused although execute has already returned, because this workspace's
    // transaction is still open.
    EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(third)), QStringLiteral("error 3260"));
    ws.commitTrans();
    EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(third)), QStringLiteral("ok"));
}

TEST_F(Locks, AKilledTransactionLeavesNothingHalfWritten) {
    {
        PeerProcess peer(t.path());
        ASSERT_TRUE(peer.started());
        // The peer begins a transaction, inserts, deletes the first row and inserts again, then
        // dies before commit or rollback.
        ASSERT_EQ(peer.send(QStringLiteral("begin")), QStringLiteral("ok"));
        ASSERT_EQ(peer.send(QStringLiteral("exec INSERT INTO T (FNAME) VALUES ('half1')")),
                  QStringLiteral("ok 1"));
        ASSERT_EQ(peer.send(QStringLiteral("exec DELETE FROM T WHERE FINDEX = %1").arg(first)),
                  QStringLiteral("ok 1"));
        ASSERT_EQ(peer.send(QStringLiteral("exec INSERT INTO T (FNAME) VALUES ('half2')")),
                  QStringLiteral("ok 1"));
        peer.kill();
    }
    db::Workspace ws(QStringLiteral("After"));
    db::Database database = ws.openDatabase(t.path());
    // A fresh workspace must see exactly the three fixture rows with 'one' still first: both
    // inserts and the delete were undone.
    Recordset rs = database.openRecordset(QStringLiteral("SELECT FNAME FROM T ORDER BY FINDEX"),
                                          db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("one"));
    Recordset row = rowSet(database, first);
    row.edit();  // the dead process's row locks went with it
    row.cancelUpdate();
}

TEST_F(Locks, AWriterWaitsForAShortTransactionAndFailsCleanlyAfterTheTimeout) {
    db::Workspace ws(QStringLiteral("Local"));
    db::Database database = ws.openDatabase(t.path());
    PeerProcess peer(t.path());
    ASSERT_TRUE(peer.started());
    // Uses write and readLine rather than send, because one command yields two replies: "held"
    // once the peer's transaction holds the file, then "committed" when it ends.
    peer.write(QStringLiteral("hold 300"));
    ASSERT_EQ(peer.readLine(), QStringLiteral("held"));
    // Runs while the peer's transaction is open and is expected to wait for it rather than fail;
    // both the peer's 'held' row and this one end up in T.
    database.execute(QStringLiteral("INSERT INTO T (FNAME) VALUES ('waited')"));
    EXPECT_EQ(peer.readLine(), QStringLiteral("committed"));
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FNAME IN ('held', 'waited')")), 2);

    ASSERT_EQ(peer.send(QStringLiteral("begin")), QStringLiteral("ok"));
    // A transaction that the peer leaves open does not end by itself, so the insert gives up with
    // kErrFileBusy; after the rollback the same insert succeeds once.
    EXPECT_EQ(
        errorOf([&] { database.execute(QStringLiteral("INSERT INTO T (FNAME) VALUES ('late')")); }),
        db::kErrFileBusy);
    ASSERT_EQ(peer.send(QStringLiteral("rollback")), QStringLiteral("ok"));
    database.execute(QStringLiteral("INSERT INTO T (FNAME) VALUES ('late')"));
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FNAME = 'late'")), 1);
}

TEST_F(Locks, LocksEndWithTheirWorkspaceTransactionOrFailedEdit) {
    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    Recordset held = rowSet(otherDb, second);
    // Checks the lock table directly: a fresh LockFile tries the offset that offsetFor gives for
    // table T and the row id, and unlocks at once on success so the probe leaves nothing held.
    auto rowIsFree = [&](qint64 rowid) {
        db::LockFile probe(t.path());
        const std::int64_t offset = db::LockFile::offsetFor(QStringLiteral("T"), rowid);
        if (!probe.tryLock(offset)) return false;
        probe.unlock(offset);
        return true;
    };

    // An edit of a row that another workspace deleted fails and keeps no lock.
    Recordset stale = t.database.openRecordset(QStringLiteral("SELECT * FROM T ORDER BY FINDEX"));
    otherDb.execute(QStringLiteral("DELETE FROM T WHERE FINDEX = ?"), {Value::fromLong(first)});
    EXPECT_EQ(errorOf([&] { stale.edit(); }), db::kErrNoCurrentRecord);
    // The failed edit must not leave the first row's lock behind.
    EXPECT_TRUE(rowIsFree(first));

    // A nested rollback undoes its own part; the outer end lets the rows go.
    t.workspace.beginTrans();
    t.database.execute(QStringLiteral("UPDATE T SET FMEMO = 'outer' WHERE FINDEX = ?"),
                       {Value::fromLong(third)});
    t.workspace.beginTrans();
    t.database.execute(QStringLiteral("UPDATE T SET FNAME = 'inner' WHERE FINDEX = ?"),
                       {Value::fromLong(second)});
    // The inner rollback restores the second row's name, yet held is still refused: the row stays
    // locked until the outer transaction ends.
    t.workspace.rollback();
    EXPECT_EQ(t.name(second), QStringLiteral("two"));
    EXPECT_EQ(errorOf([&] { held.edit(); }), db::kErrRowLocked);
    // Ending the outer transaction undoes the 'outer' memo and releases both the second and the
    // third row.
    t.workspace.rollback();
    EXPECT_FALSE(t.workspace.inTransaction());
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FMEMO = 'outer'")), 0);
    held.edit();
    held.cancelUpdate();
    EXPECT_TRUE(rowIsFree(third));

    // A workspace that goes away in the middle of a transaction lets its rows go.
    {
        // This workspace updates the second row in a transaction and starts an edit of the third,
        // then is destroyed with both open; afterwards both rows are free and the update is
        // undone.
        db::Workspace temporary(QStringLiteral("Temporary"));
        db::Database temporaryDb = temporary.openDatabase(t.path());
        temporary.beginTrans();
        temporaryDb.execute(QStringLiteral("UPDATE T SET FNAME = 'gone' WHERE FINDEX = ?"),
                            {Value::fromLong(second)});
        EXPECT_EQ(errorOf([&] { held.edit(); }), db::kErrRowLocked);
        Recordset editing = rowSet(temporaryDb, third);
        editing.edit();
    }
    held.edit();
    held.cancelUpdate();
    EXPECT_TRUE(rowIsFree(third));
    EXPECT_EQ(t.name(second), QStringLiteral("two"));
}

TEST_F(Locks, SqlOfEveryShapeRespectsAHeldRow) {
    // U holds one 'j1' job for subqueries, and the trigger makes every insert into V update the T
    // rows of the same job.
    t.database.createTable(
        {QStringLiteral("U"), {{QStringLiteral("FJOB"), db::FieldType::Text, 10}}});
    t.database.execute(QStringLiteral("INSERT INTO U (FJOB) VALUES ('j1')"));
    t.database.createTable(
        {QStringLiteral("V"), {{QStringLiteral("FJOB"), db::FieldType::Text, 10}}});
    t.database.execute(
        QStringLiteral("CREATE TRIGGER V_NAMES AFTER INSERT ON V BEGIN "
                       "UPDATE T SET FNAME = 'x' WHERE FJOB = new.FJOB; END"));
    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    Recordset held = rowSet(otherDb, second);
    held.edit();
    const Value row = Value::fromLong(second);
    // Each statement reaches the held second row by another path: subqueries, lower case and
    // numbered parameters, padded values, WITH clauses, REPLACE and upsert, RETURNING, trailing
    // comments and semicolons, a trigger, and an unfiltered delete.
    const std::pair<const char*, db::Params> blocked[] = {
        {"UPDATE T SET FNAME = 'x' WHERE FJOB IN (SELECT FJOB FROM U)", {}},
        {"DELETE FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.FJOB = T.FJOB)", {}},
        {"update t set fname = ?1 where findex = ?2", {Value("x"), row}},
        {"UPDATE T SET FNAME = ? WHERE FNAME = ?;", {Value("x"), Value("TWO   ")}},
        {"WITH j(v) AS (SELECT ?) UPDATE T SET FNAME = 'x' WHERE FJOB IN (SELECT v FROM j)",
         {Value("J1")}},
        {"WITH j(v) AS (SELECT 'J1') DELETE FROM T WHERE FJOB IN (SELECT v FROM j)", {}},
        {"REPLACE INTO T (FINDEX, FNAME) VALUES (?, 'x')", {row}},
        {"INSERT OR REPLACE INTO T (FINDEX, FNAME) VALUES (?, 'x')", {row}},
        {"INSERT INTO T (FINDEX, FNAME) VALUES (?, 'x') "
         "ON CONFLICT (FINDEX) DO UPDATE SET FNAME = excluded.FNAME",
         {row}},
        {"UPDATE T SET FNAME = 'x' WHERE FINDEX = ? RETURNING FINDEX", {row}},
        {"UPDATE T SET FNAME = 'x' WHERE FINDEX = ? -- the second row", {row}},
        {"DELETE FROM T WHERE FINDEX = ?; -- gone", {row}},
        {"UPDATE T SET FNAME = 'x' WHERE FINDEX = ? /* one */ ; ;", {row}},
        {"INSERT INTO V (FJOB) VALUES ('J1')", {}},  // a trigger changes T
        {"DELETE FROM T", {}},
    };
    // After each refusal T still has three rows, none named 'x', and the held row keeps its name.
    for (const auto& [sql, params] : blocked) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(errorOf([&] { t.database.execute(QString::fromLatin1(sql), params); }),
                  db::kErrRowLocked);
        EXPECT_EQ(t.count(QStringLiteral("T")), 3);
        EXPECT_EQ(t.count(QStringLiteral("T WHERE FNAME = 'x'")), 0);
        EXPECT_EQ(t.name(second), QStringLiteral("two"));
    }
    held.cancelUpdate();
    // Once the row is released, the padded, upper-case 'TWO   ' is expected to match the second
    // row, counting 1.
    EXPECT_EQ(t.database.execute(QStringLiteral("UPDATE T SET FNAME = ? WHERE FNAME = ?;"),
                                 {Value("x"), Value("TWO   ")}),
              1);
    // Only the second row, now named 'x', has a J1 job and that name, so exactly one row goes,
    // leaving the first and the third.
    EXPECT_EQ(t.database.execute(
                  QStringLiteral("DELETE FROM T WHERE FJOB IN (SELECT FJOB FROM U) AND FNAME = ?"),
                  {Value("x")}),
              1);

    // Comments and semicolons after a statement change neither what it does,
    // what it counts nor how long its rows stay locked.
    t.workspace.beginTrans();
    // With the first and third rows left, each J1 update touches the first row, the J2 update
    // touches the third, and the insert adds one row.
    const std::pair<const char*, long long> counted[] = {
        {"UPDATE T SET FMEMO = 'a' WHERE FJOB = 'J1' -- first", 1},
        {"UPDATE T SET FMEMO = 'b' WHERE FJOB = 'J1'; /* second */ ;", 1},
        {"WITH j(v) AS (SELECT 'J2') UPDATE T SET FMEMO = 'c' WHERE FJOB IN (SELECT v FROM j)", 1},
        {"INSERT INTO T (FNAME) VALUES ('new') -- third", 1},
    };
    for (const auto& [sql, rows] : counted) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(t.database.execute(QString::fromLatin1(sql)), rows);
    }
    // Both rows updated in the open transaction stay locked against the other workspace until the
    // commit.
    for (qint64 rowid : {first, third}) {
        Recordset otherRow = rowSet(otherDb, rowid);
        EXPECT_EQ(errorOf([&] { otherRow.edit(); }), db::kErrRowLocked) << rowid;
    }
    t.workspace.commitTrans();
    rowSet(otherDb, first).edit();

    // Rows of another file cannot be checked against the locks of this one.
    support::TempDir elsewhere;
    const QString otherFile = elsewhere.file(QStringLiteral("other.twk"));
    { EngineFile::makeFile(otherFile); }
    // The file is attached under the name other; an insert into it counts 1, while an update or
    // delete of its rows fails with kErrGeneral.
    t.database.execute(QStringLiteral("ATTACH DATABASE ? AS other"), {Value(otherFile)});
    EXPECT_EQ(t.database.execute(QStringLiteral("INSERT INTO other.T (FNAME) VALUES ('copy')")), 1);
    EXPECT_EQ(errorOf([&] {
                  t.database.execute(QStringLiteral("UPDATE other.T SET FNAME = 'changed'"));
              }),
              db::kErrGeneral);
    EXPECT_EQ(errorOf([&] { t.database.execute(QStringLiteral("DELETE FROM other.T")); }),
              db::kErrGeneral);
}

TEST(BulkLocks, ABulkStatementFailsAsAWholeOrLocksEveryRowItChanged) {
    EngineFile t;
    // 3000 rows; FJOB 'E' on the even FINDEX, 'O' on the odd.
    t.database.execute(QStringLiteral(
        "INSERT INTO T (FNAME, FJOB) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
        "FROM n WHERE x < 3000) SELECT 'r' || x, CASE x % 2 WHEN 0 THEN 'E' ELSE 'O' END FROM n"));
    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    // Two rows are held from different sides: row 1500 (even) by another workspace and row 2999
    // (odd) by the peer.
    Recordset held = rowSet(otherDb, 1500);
    held.edit();
    PeerProcess peer(t.path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QStringLiteral("edit T 2999")), QStringLiteral("ok"));

    // Every statement reaches a held row: all rows, the even rows (1500), FINDEX above 2000
    // (2999), multiples of 3 (1500 = 3 × 500), and the unfiltered delete.
    for (const char* sql : {"UPDATE T SET FNAME = 'x'", "DELETE FROM T WHERE FJOB = 'E'",
                            "UPDATE T SET FNAME = 'x' WHERE FINDEX > 2000",
                            "DELETE FROM T WHERE FINDEX % 3 = 0", "DELETE FROM T"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(errorOf([&] { t.database.execute(QString::fromLatin1(sql)); }),
                  db::kErrRowLocked);
        // Even a statement that refuses after running through many rows leaves 3000 rows and no
        // 'x' names.
        EXPECT_EQ(t.count(QStringLiteral("T")), 3000);
        EXPECT_EQ(t.count(QStringLiteral("T WHERE FNAME = 'x'")), 0);
    }

    // Held rows the statement does not change are no obstacle, even between
    // the rows it changes; inside a transaction those stay locked to the end.
    t.workspace.beginTrans();
    // Odd ids from 1 to 2999 number 1500; leaving out 2999 gives 1499, and held row 1500 is even,
    // so the update never touches it.
    EXPECT_EQ(t.database.execute(QStringLiteral("UPDATE T SET FMEMO = 'odd' WHERE FJOB = 'O' AND "
                                                "FINDEX <> 2999")),
              1499);
    // Samples of changed rows at the start, middle and end; each is refused to both the other
    // workspace and the peer until the commit.
    for (qint64 rowid : {1, 1499, 2997}) {
        Recordset row = rowSet(otherDb, rowid);
        EXPECT_EQ(errorOf([&] { row.edit(); }), db::kErrRowLocked) << rowid;
        EXPECT_EQ(peer.send(QStringLiteral("edit T %1").arg(rowid)), QStringLiteral("error 3260"));
    }
    t.workspace.commitTrans();
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FMEMO = 'odd'")), 1499);
    held.cancelUpdate();
    ASSERT_EQ(peer.send(QStringLiteral("cancel")), QStringLiteral("ok"));
    // After the commit and both releases, rows 1, 1500 and 2999 can all be edited again.
    for (qint64 rowid : {1, 1500, 2999}) {
        Recordset row = rowSet(otherDb, rowid);
        row.edit();
        row.cancelUpdate();
    }

    // Free rows: all of them change; outside a transaction nothing stays held.
    EXPECT_EQ(t.database.execute(QStringLiteral("DELETE FROM T WHERE FJOB = 'E'")), 1500);
    EXPECT_EQ(peer.send(QStringLiteral("edit T 1")), QStringLiteral("ok"));
    EXPECT_EQ(peer.send(QStringLiteral("cancel")), QStringLiteral("ok"));
    // The remaining 1500 odd rows.
    EXPECT_EQ(t.database.execute(QStringLiteral("DELETE FROM T")), 1500);
    EXPECT_EQ(t.count(QStringLiteral("T")), 0);
}

TEST_F(Locks, EveryNameOfTheFileReachesTheSameLocks) {
    const QString folder = QFileInfo(t.path()).absolutePath();
    const QString symbolic = folder + QStringLiteral("/symbolic.twk");
    // A symbolic link gives the file a second path, and both paths must lead to the same row
    // locks.
    ASSERT_TRUE(QFile::link(t.path(), symbolic));

    // A peer's failed edit lets go of the row it edited before: one edit each.
    PeerProcess viaSymbolic(symbolic), viaPath(t.path());
    ASSERT_TRUE(viaSymbolic.started() && viaPath.started());
    ASSERT_EQ(viaSymbolic.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("ok"));
    EXPECT_EQ(viaPath.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("error 3260"));
    db::Workspace ws(QStringLiteral("Local"));
    // Opened through the link, this workspace sees the link peer's lock on the first row, and its
    // own edit of the second row blocks the peer on the plain path until cancelled.
    db::Database database = ws.openDatabase(symbolic);
    Recordset row = rowSet(database, first);
    EXPECT_EQ(errorOf([&] { row.edit(); }), db::kErrRowLocked);
    Recordset secondRow = rowSet(database, second);
    secondRow.edit();
    EXPECT_EQ(viaPath.send(QStringLiteral("edit T %1").arg(second)), QStringLiteral("error 3260"));
    secondRow.cancelUpdate();
    EXPECT_EQ(viaPath.send(QStringLiteral("edit T %1").arg(second)), QStringLiteral("ok"));

    // Nothing lies beside the file to delete or replace: a file of the old
    // lock file's name, made or removed while programs run, changes nothing.
    const QString beside = t.path() + QStringLiteral(".lck");
    EXPECT_FALSE(QFile::exists(beside));
    // First an empty file of that name is created, then removed; after each step a new peer still
    // finds the first row held and refuses both edit and delete.
    for (bool present : {true, false}) {
        if (present) {
            QFile file(beside);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QFile::remove(beside));
        }
        PeerProcess later(t.path());
        ASSERT_TRUE(later.started());
        EXPECT_EQ(later.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("error 3260"));
        EXPECT_EQ(later.send(QStringLiteral("exec DELETE FROM T WHERE FINDEX = %1").arg(first)),
                  QStringLiteral("error 3260"));
    }
}

// A row's id changes only with both ids held: the row that was there and the
// one it becomes. Otherwise the holder's save would find no row to write and
// say it saved.
TEST_F(Locks, AStatementThatGivesAHeldRowAnotherRowIdIsRefused) {
    // held has an unsaved FNAME change; each statement would give that row a new id, directly,
    // through a WITH clause, an alias, rowid arithmetic over the J1 rows or an upsert.
    db::Workspace other(QStringLiteral("Other"));
    db::Database otherDb = other.openDatabase(t.path());
    Recordset held = rowSet(otherDb, second);
    held.edit();
    held.setField(QStringLiteral("FNAME"), Value("mine"));
    const Value row = Value::fromLong(second);
    const std::pair<const char*, db::Params> moves[] = {
        {"UPDATE T SET FINDEX = 100 WHERE FINDEX = ?", {row}},
        {"WITH j(v) AS (SELECT ?) UPDATE T SET FINDEX = 100 WHERE FINDEX IN (SELECT v FROM j)",
         {row}},
        {"UPDATE T SET FINDEX = 100 WHERE FINDEX = ? RETURNING FINDEX", {row}},
        {"UPDATE T AS x SET FINDEX = 100 WHERE x.FNAME = 'two'", {}},
        {"UPDATE T SET rowid = rowid + 100 WHERE FJOB = 'J1'", {}},
        {"INSERT INTO T (FINDEX, FNAME) VALUES (?, 'x') "
         "ON CONFLICT (FINDEX) DO UPDATE SET FINDEX = 100",
         {row}},
    };
    // Runs once outside and once inside a transaction; the second round is rolled back so nothing
    // carries over.
    for (const bool inTransaction : {false, true}) {
        if (inTransaction) t.workspace.beginTrans();
        for (const auto& [sql, params] : moves) {
            SCOPED_TRACE(std::string(sql) + (inTransaction ? " (in a transaction)" : ""));
            EXPECT_EQ(errorOf([&] { t.database.execute(QString::fromLatin1(sql), params); }),
                      db::kErrRowLocked);
            EXPECT_EQ(t.name(second), QStringLiteral("two"));
            EXPECT_EQ(t.count(QStringLiteral("T WHERE FINDEX >= 100")), 0);
        }
        if (inTransaction) t.workspace.rollback();
    }
    // With every move refused, held's pending change saves at the unchanged row id.
    held.update();
    EXPECT_EQ(t.name(second), QStringLiteral("mine"));

    // A row moved under the lock by a program that ignores record locks: the
    // holder's save says the row is gone instead of saving nothing.
    held.edit();
    held.setField(QStringLiteral("FNAME"), Value("again"));
    // A raw sqlite3 connection ignores the engine's row locks and moves the row to FINDEX 200
    // while held is still editing.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(t.path()).constData(), &plain), SQLITE_OK);
    const QByteArray move =
        QStringLiteral("UPDATE T SET FINDEX = 200 WHERE FINDEX = %1").arg(second).toLatin1();
    EXPECT_EQ(sqlite3_exec(plain, move.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(plain);
    // held's save reports kErrNoCurrentRecord, and the row at 200 keeps the earlier saved 'mine'.
    EXPECT_EQ(errorOf([&] { held.update(); }), db::kErrNoCurrentRecord);
    held.cancelUpdate();
    EXPECT_EQ(t.name(200), QStringLiteral("mine"));
}

namespace {

// Which of SQLite's lock bytes of a file this process holds, as another
// process finds them. A child asks the kernel: closing a descriptor of the
// file here would drop the very locks asked about, and /proc/locks, read a
// page at a time, can skip a line while other programs lock and unlock.
struct SqliteLocks {
    // Set when the reserved byte is locked by this process.
    bool reserved = false;
    // Set when a lock of this process lies within the shared range.
    bool shared = false;
};

// Forks a child that opens the file and, with F_GETLK, asks for each range whether this process
// holds a lock there; the child returns the answers as exit-status bits 1 and 2, which the parent
// decodes. A failed fork, wait or open, or an abnormal exit, gives both false.
SqliteLocks sqliteLocksOf(const QString& path) {
    // Reserved byte and shared range of SQLite's Unix file locking, held by a connection inside a
    // write transaction.
    constexpr off_t kReservedByte = 0x40000001;
    constexpr off_t kSharedFirst = 0x40000002;
    constexpr off_t kSharedSize = 510;
    const QByteArray name = QFile::encodeName(path);
    const pid_t self = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        // F_GETLK reports a lock that would block a write lock on the range; the child holds none
        // of its own, so a report comes from another process, and l_pid tells whether it is this
        // parent.
        const auto heldBySelf = [fd, self](off_t start, off_t length) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_pid == self;
        };
        int found = 0;
        if (fd >= 0 && heldBySelf(kReservedByte, 1)) found |= 1;
        if (fd >= 0 && heldBySelf(kSharedFirst, kSharedSize)) found |= 2;
        ::_exit(found);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {};
    return {(WEXITSTATUS(status) & 1) != 0, (WEXITSTATUS(status) & 2) != 0};
}

}  // namespace

// Closing any descriptor of a file drops every POSIX lock the process holds
// on it: the engine keeps its own open, so that a plain SQLite connection
// beside it keeps its locks when the engine's last connection closes.
TEST_F(Locks, ThePlainConnectionsOfTheProcessKeepTheirLocksWhenTheEngineLetsGo) {
    support::TempDir dir;
    const QString path = dir.file(QStringLiteral("plain.twk"));
    EngineFile::makeFile(path);
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &plain), SQLITE_OK);
    // BEGIN IMMEDIATE takes the reserved lock at once, and the insert leaves the transaction open,
    // so both checks below are expected to find locks.
    ASSERT_EQ(sqlite3_exec(plain, "BEGIN IMMEDIATE; INSERT INTO T (FNAME) VALUES ('plain')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const SqliteLocks held = sqliteLocksOf(path);
    ASSERT_TRUE(held.reserved);
    ASSERT_TRUE(held.shared);
    {
        // The engine opens, reads and closes the same file; the locks must still be there
        // afterwards.
        db::Workspace ws(QStringLiteral("Engine"));
        db::Database database = ws.openDatabase(path);
        database.openRecordset(QStringLiteral("T"), db::RecordsetType::Snapshot);
        ws.close();
    }
    const SqliteLocks after = sqliteLocksOf(path);
    EXPECT_TRUE(after.reserved);
    EXPECT_TRUE(after.shared);
    EXPECT_EQ(sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(plain);
}

// SQLite names the journal after the path it opened: under a second name a
// crashed write's journal would be missed. Such a file is not opened by any
// of its names, and says why.
TEST_F(Locks, AFileWithASecondNameIsRefusedWithItsReason) {
    const QString hard = QFileInfo(t.path()).absolutePath() + QStringLiteral("/hard.twk");
    ASSERT_EQ(::link(QFile::encodeName(t.path()).constData(), QFile::encodeName(hard).constData()),
              0);
    // Both names are refused with kErrHardLinked, a description naming the path and the link
    // count, and a peer on either name fails to start.
    for (const QString& name : {t.path(), hard}) {
        SCOPED_TRACE(name.toStdString());
        db::Workspace ws(QStringLiteral("Local"));
        try {
            ws.openDatabase(name);
            ADD_FAILURE() << "opened";
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.number(), db::kErrHardLinked);
            EXPECT_TRUE(error.description().contains(name)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QStringLiteral("2 names (hard links)")))
                << error.description().toStdString();
        }
        PeerProcess peer(name);
        EXPECT_FALSE(peer.started());
    }
    // Nor written beside another file, while a plain read of it stays possible.
    support::TempDir elsewhere;
    db::Workspace ws(QStringLiteral("Reader"));
    // A database in another folder may attach the linked file read-only but not read-write.
    db::Database reader = ws.createDatabase(elsewhere.file(QStringLiteral("reader.twk")));
    EXPECT_EQ(errorOf([&] {
                  reader.attach(hard, QStringLiteral("linked"), db::Database::Access::ReadWrite);
              }),
              db::kErrHardLinked);
    reader.attach(hard, QStringLiteral("linked"), db::Database::Access::ReadOnly);
    reader.detach(QStringLiteral("linked"));

    // With one name again it opens as before.
    ASSERT_TRUE(QFile::remove(hard));
    // With the hard link removed, a peer starts on the file again.
    PeerProcess peer(t.path());
    EXPECT_TRUE(peer.started());
}

TEST_F(Locks, ASecondUserWithAnotherUmaskLocksAndWrites) {
    // Starting a peer as another user needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
    const QString folder = QFileInfo(t.path()).absolutePath();
    // A shared folder as an administrator sets it up for several users.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(t.path()).constData(), 0666), 0);

    // The first program of the day runs with a private umask.
    const mode_t previous = ::umask(077);
    db::Workspace ws(QStringLiteral("First"));
    db::Database database = ws.openDatabase(t.path());
    Recordset row = rowSet(database, first);
    // The edit takes its lock while umask 077 applies; the other user's peer must still see and
    // take locks.
    row.edit();
    ::umask(previous);

    // The variable is set only around this one PeerProcess construction, so only the peer named
    // nobody starts under that user id.
    qputenv("TW_PEER_UID", "65534");
    PeerProcess nobody(t.path());
    qunsetenv("TW_PEER_UID");
    ASSERT_TRUE(nobody.started());
    // The other user is refused on the held row, edits and saves the second, and after the local
    // cancel takes the first row and blocks this process in turn.
    EXPECT_EQ(nobody.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("error 3260"));
    EXPECT_EQ(nobody.send(QStringLiteral("edit T %1").arg(second)), QStringLiteral("ok"));
    EXPECT_EQ(nobody.send(QStringLiteral("set FNAME nobody")), QStringLiteral("ok"));
    EXPECT_EQ(nobody.send(QStringLiteral("update")), QStringLiteral("ok"));
    row.cancelUpdate();
    EXPECT_EQ(nobody.send(QStringLiteral("edit T %1").arg(first)), QStringLiteral("ok"));
    EXPECT_EQ(errorOf([&] { rowSet(database, first).edit(); }), db::kErrRowLocked);
    EXPECT_EQ(t.name(second), QStringLiteral("nobody"));
}
