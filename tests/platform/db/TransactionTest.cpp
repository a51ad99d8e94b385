#include <functional>
#include <stdexcept>

#include <QFile>

#include <gtest/gtest.h>

#include "EngineFile.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FileContents.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/UnprivilegedFiles.h"

using support::errorOf;
using support::PeerProcess;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override { row = t.addRow(QStringLiteral("orig")); }

    // Whether a workspace of its own can take the row's lock now.
    bool rowIsFree() {
        db::Workspace other(QStringLiteral("Other"));
        db::Database otherDb = other.openDatabase(t.path());
        db::Recordset rs =
            otherDb.openRecordset(QStringLiteral("SELECT * FROM T WHERE FINDEX = ?"),
                                  db::RecordsetType::Dynaset, {db::Value::fromLong(row)});
        const bool free = errorOf([&] { rs.edit(); }) == 0;
        if (free) rs.cancelUpdate();
        other.close();
        return free;
    }
    // Changes the row's name inside whatever transaction is open.
    void rename(const QString& name) {
        t.database.execute(QStringLiteral("UPDATE T SET FNAME = ? WHERE FINDEX = ?"),
                           {db::Value(name), db::Value::fromLong(row)});
    }

    EngineFile t;
    qint64 row = 0;
};

}  // namespace

TEST_F(TransactionTest, CommitKeepsTheWritesAndLetsTheRowsGo) {
    {
        db::Transaction transaction(t.workspace);
        EXPECT_TRUE(t.workspace.inTransaction());
        rename(QStringLiteral("kept"));
        t.addRow(QStringLiteral("added"));
        EXPECT_FALSE(rowIsFree());
        transaction.commit();
        EXPECT_FALSE(transaction.isOpen());
    }
    EXPECT_FALSE(t.workspace.inTransaction());
    EXPECT_EQ(t.name(row), QStringLiteral("kept"));
    EXPECT_EQ(t.count(QStringLiteral("T")), 2);
    EXPECT_TRUE(rowIsFree());
}

TEST_F(TransactionTest, WhatWasNotCommittedIsRolledBackAtTheEndOfTheScope) {
    // An early return, a refused check: the scope ends without a commit.
    {
        db::Transaction transaction(t.workspace);
        rename(QStringLiteral("lost"));
        t.addRow(QStringLiteral("lost"));
    }
    EXPECT_FALSE(t.workspace.inTransaction());
    EXPECT_EQ(t.name(row), QStringLiteral("orig"));
    EXPECT_EQ(t.count(QStringLiteral("T")), 1);
    EXPECT_TRUE(rowIsFree());

    // An exception on the way out, an engine error or any other.
    for (const bool engineError : {true, false}) {
        try {
            db::Transaction transaction(t.workspace);
            rename(QStringLiteral("lost"));
            if (engineError)
                t.database.execute(QStringLiteral("UPDATE T SET FNAME = 'far too long a name'"));
            throw std::runtime_error("not an engine error");
        } catch (const db::DbError&) {
            EXPECT_TRUE(engineError);
        } catch (const std::runtime_error&) {
            EXPECT_FALSE(engineError);
        }
        EXPECT_FALSE(t.workspace.inTransaction());
        EXPECT_EQ(t.name(row), QStringLiteral("orig"));
    }

    // An early rollback ends it at once; the end of the scope does nothing more.
    db::Transaction transaction(t.workspace);
    rename(QStringLiteral("lost"));
    transaction.rollback();
    EXPECT_FALSE(t.workspace.inTransaction());
    EXPECT_EQ(t.name(row), QStringLiteral("orig"));
}

TEST_F(TransactionTest, NestedGuardsCommitOrRollBackTheirOwnLevel) {
    {
        db::Transaction outer(t.workspace);
        rename(QStringLiteral("outer"));
        {
            db::Transaction inner(t.workspace);
            t.addRow(QStringLiteral("inner"));
        }
        // The inner level alone is gone; the outer one goes on.
        EXPECT_TRUE(t.workspace.inTransaction());
        EXPECT_EQ(t.count(QStringLiteral("T")), 1);
        {
            db::Transaction inner(t.workspace);
            t.addRow(QStringLiteral("inner"));
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(t.name(row), QStringLiteral("outer"));
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FNAME = 'inner'")), 1);

    // A committed inner level still goes with an outer rollback.
    {
        db::Transaction outer(t.workspace);
        db::Transaction inner(t.workspace);
        rename(QStringLiteral("gone"));
        inner.commit();
    }
    EXPECT_FALSE(t.workspace.inTransaction());
    EXPECT_EQ(t.name(row), QStringLiteral("outer"));
}

TEST_F(TransactionTest, AGuardThatCannotBeginThrowsAndLeavesNoTransaction) {
    PeerProcess peer(t.path());
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.send(QStringLiteral("begin")), QStringLiteral("ok"));
    EXPECT_EQ(errorOf([&] { db::Transaction transaction(t.workspace); }), db::kErrFileBusy);
    EXPECT_FALSE(t.workspace.inTransaction());
    ASSERT_EQ(peer.send(QStringLiteral("rollback")), QStringLiteral("ok"));
    db::Transaction transaction(t.workspace);
    rename(QStringLiteral("after"));
    transaction.commit();
    EXPECT_EQ(t.name(row), QStringLiteral("after"));
}

// A file that cannot be written refuses a write before anything is begun:
// no transaction stays open and no journal is left beside it. Once it can be
// written again, the same workspace writes, reads back what it wrote and
// locks, whether the file was read-only when the workspace opened it (the
// engine then had it read-only) or became so afterwards.
TEST_F(TransactionTest, AWriteRefusedByAnUnwritableFileSucceedsOnceItCanBeWritten) {
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(
        t.folder(), writable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    // Each step as another user would take it, for whom the modes hold.
    const auto asOtherUser = [](const std::function<void()>& step) {
        const support::UnprivilegedFiles otherUser;
        step();
    };
    for (const bool readOnlyWhenOpened : {true, false}) {
        SCOPED_TRACE(readOnlyWhenOpened ? "read-only when opened" : "read-only afterwards");
        ASSERT_TRUE(QFile::setPermissions(t.path(), readOnlyWhenOpened ? readOnly : writable));
        db::Workspace workspace(QStringLiteral("Office"));
        db::Database database;
        db::Recordset rows;
        asOtherUser([&] {
            database = workspace.openDatabase(t.path());
            rows = database.openRecordset(QStringLiteral("SELECT * FROM T WHERE FINDEX = ?"),
                                          db::RecordsetType::Dynaset, {db::Value::fromLong(row)});
        });
        ASSERT_TRUE(QFile::setPermissions(t.path(), readOnly));

        asOtherUser([&] {
            EXPECT_EQ(errorOf([&] {
                          db::Transaction transaction(workspace);
                          database.execute(QStringLiteral("UPDATE T SET FNAME = 'lost'"));
                          transaction.commit();
                      }),
                      db::kErrReadOnly);
            EXPECT_EQ(
                errorOf([&] { database.execute(QStringLiteral("UPDATE T SET FNAME = 'lost'")); }),
                db::kErrReadOnly);
        });
        EXPECT_FALSE(workspace.inTransaction());
        EXPECT_EQ(support::folderEntries(t.folder()), QStringList{QStringLiteral("test.twk")});
        EXPECT_EQ(t.name(row), QStringLiteral("orig"));

        ASSERT_TRUE(QFile::setPermissions(t.path(), writable));
        asOtherUser([&] {
            rows.edit();
            rows.setField(QStringLiteral("FNAME"), db::Value(QStringLiteral("edited")));
            db::Transaction transaction(workspace);
            rows.update();
            // Read back through the handle that wrote it, inside the transaction.
            EXPECT_EQ(rows.field(QStringLiteral("FNAME")).toString(), QStringLiteral("edited"));
            database.execute(QStringLiteral("UPDATE T SET FJOB = 'J1' WHERE FINDEX = ?"),
                             {db::Value::fromLong(row)});
            transaction.commit();
        });
        EXPECT_EQ(t.name(row), QStringLiteral("edited"));
        asOtherUser(
            [&] { EXPECT_EQ(database.execute(QStringLiteral("UPDATE T SET FNAME = 'orig'")), 1); });
        EXPECT_EQ(support::folderEntries(t.folder()), QStringList{QStringLiteral("test.twk")});
        rows.close();
        workspace.close();
    }
    EXPECT_EQ(t.name(row), QStringLiteral("orig"));
}
