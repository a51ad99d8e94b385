#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "core/Create.h"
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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(CreateTest, MakesTheElevenTablesWithTheirTypedFields) {
    const QString path = dir.file("new.twk");
    ASSERT_TRUE(createDatabase(path));
    EXPECT_TRUE(dialogs.shown().empty());

    db::Workspace workspace("Inspect");
    db::Database database = workspace.openDatabase(path);
    const QStringList expectedNames = {"PUNCHES", "CUTS",   "INFO", "INVENTORY", "INVID", "MATIND",
                                       "EMPLOY",  "BRKDWN", "STEP", "WORK",      "SPECS"};
    EXPECT_EQ(database.tableNames(), expectedNames);
    int fieldCount = 0;
    for (const db::TableDef& table : productionTables()) {
        SCOPED_TRACE(table.name.toStdString());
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
    EXPECT_EQ(fieldCount, 90);
    EXPECT_EQ(specsTable().name, "SPECS");
    const auto invid = database.fields("INVID");
    EXPECT_EQ(invid[12].name, "FPri");
    EXPECT_EQ(invid[12].type, db::FieldType::Byte);

    // The engine's counter fills FINDEX.
    database.execute("INSERT INTO INVID (FINVID) VALUES (?)", {db::Value("ITEM1")});
    database.execute("INSERT INTO INVID (FINVID) VALUES (?)", {db::Value("ITEM2")});
    db::Recordset counter = database.openRecordset("SELECT FINDEX FROM INVID ORDER BY FINDEX",
                                                   db::RecordsetType::Snapshot);
    EXPECT_EQ(counter.field("FINDEX").toLong(), 1);
    counter.moveNext();
    EXPECT_EQ(counter.field("findex").toLong(), 2);
    database.close();
    workspace.close();

    // The stock shell reads the file.
    QProcess shell;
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
    dialogs.expectMessage("'" + path + "' already exists");
    EXPECT_FALSE(createDatabase(path));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(dialogs.shown()[0].icon, ui::Icon::None);
    EXPECT_EQ(dialogs.shown()[0].title, ui::programTitle());
    EXPECT_EQ(fileBytes(path), QByteArray("anything at all"));
}

TEST_F(CreateTest, OtherFailuresGoToTheCallerAndLeaveNoFile) {
    const QString path = dir.file("no/such/folder/new.twk");
    try {
        createDatabase(path);
        FAIL() << "no error";
    } catch (const db::DbError& error) {
        EXPECT_NE(error.number(), db::kErrDatabaseExists);
    }
    EXPECT_FALSE(QFile::exists(path));

    // The file is closed on return: another workspace may create tables in it at once.
    const QString fresh = dir.file("closed.twk");
    ASSERT_TRUE(createDatabase(fresh));
    db::Workspace workspace("Reopen");
    db::Database database = workspace.openDatabase(fresh);
    workspace.beginTrans();
    database.execute("INSERT INTO WORK (FDESCRIPT) VALUES (?)", {db::Value("Sewing")});
    workspace.commitTrans();
}
