/*
 * Tests lockTestAndHold on a recordset of job J1's three splits, ordered a, b, c. A peer process
 * locks INFO rows by rowid over a short text protocol: "edit INFO <rowid>" then "cancel", each
 * answered "ok". A successful call must leave only the chosen row held, in edit mode. A row the
 * peer holds must make the call fail and leave no lock behind. A deleted row is ignored unless it
 * is the chosen one, which throws NoCurrentRecord.
 */
#include <gtest/gtest.h>

#include "core/RowLocks.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "tests/support/CoreFixtures.h"
#include "tests/support/PeerProcess.h"

namespace {

// A job of three splits, edited in a workspace of this process while the lock
// peer, another process, holds rows as another program would.
class RowLocksTest : public support::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        database = std::make_unique<support::TestDatabase>(
            support::productionSchema(),
            std::vector<support::SeedRow>{
                {"INSERT INTO INFO (FNUMBER, FDUP) VALUES ('J1', 'a'), ('J1', 'b'), ('J1', 'c'), "
                 "('J2', 'a')",
                 {}}});
        db = workspace.openDatabase(database->path());
        rows = db.openRecordset("SELECT * FROM INFO WHERE FNUMBER = 'J1' ORDER BY FDUP");
    }
    // Closes the recordset, then the database, then the workspace, and removes the test database
    // last, so nothing is still open on the file when it goes.
    void TearDown() override {
        rows.close();
        db.close();
        workspace.close();
        database.reset();
        CoreTest::TearDown();
    }

    qint64 rowid(const char* split) {
        return database
            ->value("SELECT rowid FROM INFO WHERE FNUMBER = 'J1' AND FDUP = ?", {db::Value(split)})
            .toLong();
    }
    // Whether the peer can lock the split (and lets it go again).
    bool peerCanEdit(support::PeerProcess& peer, const char* split) {
        // A refused edit returns false at once. A granted one is cancelled straight away, so the
        // next probe starts with the row free.
        if (peer.send(QString("edit INFO %1").arg(rowid(split))) != "ok") return false;
        return peer.send("cancel") == "ok";
    }

    std::unique_ptr<support::TestDatabase> database;
    db::Workspace workspace{"Editor"};
    db::Database db;
    db::Recordset rows;
};

TEST_F(RowLocksTest, HoldsOnlyTheChosenRowAfterTestingEveryRow) {
    support::PeerProcess peer(database->path());
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(rows.findFirst("FDUP = 'b'"));
    // Success leaves the recordset editing row b. The peer can still lock a and c, so those rows
    // were only tested, not kept.
    ASSERT_TRUE(lockTestAndHold(rows, rows.bookmark()));
    EXPECT_TRUE(rows.editing());
    EXPECT_EQ(rows.field("FDUP").toString(), "b");
    EXPECT_TRUE(peerCanEdit(peer, "a"));
    EXPECT_FALSE(peerCanEdit(peer, "b"));
    EXPECT_TRUE(peerCanEdit(peer, "c"));

    // Cancelling the edit is what releases b to the peer.
    rows.cancelUpdate();
    EXPECT_TRUE(peerCanEdit(peer, "b"));
}

TEST_F(RowLocksTest, ARowHeldElsewhereRefusesAndLeavesNoLock) {
    // Held before, between and after the chosen row.
    for (const char* heldByPeer : {"a", "b", "c"}) {
        SCOPED_TRACE(heldByPeer);
        support::PeerProcess peer(database->path());
        ASSERT_TRUE(peer.started());
        ASSERT_EQ(peer.send(QString("edit INFO %1").arg(rowid(heldByPeer))), "ok");
        ASSERT_TRUE(rows.findFirst("FDUP = 'b'"));
        EXPECT_FALSE(lockTestAndHold(rows, rows.bookmark()));
        EXPECT_FALSE(rows.editing());
        ASSERT_EQ(peer.send("cancel"), "ok");
        for (const char* split : {"a", "b", "c"}) EXPECT_TRUE(peerCanEdit(peer, split)) << split;
    }
}

TEST_F(RowLocksTest, ARowDeletedMeanwhileIsFreeUnlessItIsTheChosenOne) {
    ASSERT_TRUE(rows.findFirst("FDUP = 'c'"));
    const db::Bookmark c = rows.bookmark();
    // Deleting a different split does not stop the lock on c. Deleting c itself makes the call
    // throw, and the recordset is then not editing.
    database->execute("DELETE FROM INFO WHERE FNUMBER = 'J1' AND FDUP = 'a'");
    EXPECT_TRUE(lockTestAndHold(rows, c));
    rows.cancelUpdate();

    database->execute("DELETE FROM INFO WHERE FNUMBER = 'J1' AND FDUP = 'c'");
    try {
        lockTestAndHold(rows, c);
        ADD_FAILURE() << "the chosen row is gone";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::kErrNoCurrentRecord);
    }
    EXPECT_FALSE(rows.editing());
}

}  // namespace
