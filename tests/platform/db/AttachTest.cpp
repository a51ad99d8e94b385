/*
 * Tests attaching a second engine file to an open Database under an alias. Its tables and fields
 * are listed through the alias, rows can be copied across, and a read-only attach refuses writes.
 * Paths that are no database are refused with distinct errors, and nothing is created. Attach and
 * detach are refused inside a transaction or under an unfit alias. EngineFile supplies the main
 * file with table T. otherFile builds each second file in its own Workspace. A last test fixes
 * sameFile, which compares by device and inode.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SameFile.h"
#include "platform/db/Workspace.h"

#include "EngineFile.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDir.h"

using db::Database;
using db::Value;
using support::errorOf;
using support::TempDir;

namespace {

constexpr auto kReadOnly = Database::Access::ReadOnly;
constexpr auto kReadWrite = Database::Access::ReadWrite;

using support::readFile;

void writeFile(const QString& path, const QByteArray& content) {
    // Wraps the support writer so that a failed write stops the test at once. ASSERT_ can only be
    // used in a function returning void.
    ASSERT_TRUE(support::writeFile(path, content));
}

// A second file of table T with two rows, in a folder of the name given.
QString otherFile(const TempDir& dir, const QString& folder, const QString& name) {
    // mkpath creates the folder even when its name has quotes, percent signs or backslashes. The
    // workspace is closed before returning, so the file is not held open when it is attached.
    QDir(dir.path()).mkpath(folder);
    const QString path = QDir(dir.file(folder)).filePath(name);
    EngineFile::makeFile(path);
    db::Workspace ws(QStringLiteral("Other"));
    Database other = ws.openDatabase(path);
    other.execute(QStringLiteral("INSERT INTO T (FNAME, FBOOL) VALUES ('one', -1), ('two', 0)"));
    ws.close();
    return path;
}

}  // namespace

TEST(AttachTest, AttachedFileIsReadByNameAndItsTablesAndFieldsAreListed) {
    EngineFile t;
    TempDir dir;
    // Names SQL or a URI could misread: the path is bound and percent-encoded.
    const QStringList folders = {QStringLiteral("plain"), QStringLiteral("it's a #1 folder"),
                                 QStringLiteral("100% ?sure"), QStringLiteral("Größe ünd Ærø"),
                                 QStringLiteral("back\\slash;--")};
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QString path = otherFile(dir, folder, QStringLiteral("src file.twk"));
        t.database.attach(path, QStringLiteral("src"), kReadOnly);
        EXPECT_EQ(t.database.tableNames(QStringLiteral("src")), QStringList{"T"});
        // The lowercase "t" finds table T, so lookup by table name ignores case. The size check
        // comes first, so the field indexes used below exist.
        const std::vector<db::FieldInfo> fields = t.database.fields("t", QStringLiteral("src"));
        ASSERT_EQ(fields.size(), EngineFile::tableT().fields.size());
        EXPECT_EQ(fields[0].name, "FINDEX");
        EXPECT_TRUE(fields[0].autoIncrement);
        EXPECT_EQ(fields[1].type, db::FieldType::Text);
        EXPECT_EQ(fields[1].size, 10);
        EXPECT_EQ(fields[11].type, db::FieldType::Memo);

        // Copies the attached file's two rows into the main T, so after all five folders, five
        // rows match "one" with FBOOL -1.
        EXPECT_EQ(t.execute(QStringLiteral("INSERT INTO T (FNAME, FBOOL) SELECT FNAME, FBOOL FROM "
                                           "src.T ORDER BY FINDEX")),
                  2);
        t.database.detach(QStringLiteral("src"));
        // Once detached, the alias can no longer be listed and raises an engine error.
        EXPECT_NE(errorOf([&] { t.database.tableNames(QStringLiteral("src")); }), 0);
    }
    EXPECT_EQ(t.count(QStringLiteral("T WHERE FNAME = 'one' AND FBOOL = -1")), folders.size());
    // The main file's own lists are unchanged by what was attached.
    EXPECT_EQ(t.database.tableNames(), QStringList{"T"});
}

TEST(AttachTest, ReadOnlyRefusesWritesAndReadWriteTakesRows) {
    EngineFile t;
    TempDir dir;
    const QString path = otherFile(dir, QStringLiteral("a"), QStringLiteral("other.twk"));
    // These bytes must match again after detaching, which shows the refused writes changed nothing
    // on disk.
    const QByteArray before = readFile(path);

    t.database.attach(path, QStringLiteral("src"), kReadOnly);
    EXPECT_EQ(
        errorOf([&] { t.execute(QStringLiteral("INSERT INTO src.T (FNAME) VALUES ('no')")); }),
        db::kErrReadOnly);
    // DELETE is refused too, though the test only requires some engine error, not ReadOnly in
    // particular.
    EXPECT_NE(errorOf([&] { t.execute(QStringLiteral("DELETE FROM src.T")); }), 0);
    t.database.detach(QStringLiteral("src"));
    EXPECT_EQ(readFile(path), before);

    t.database.attach(path, QStringLiteral("dest"), kReadWrite);
    EXPECT_EQ(t.execute(QStringLiteral("INSERT INTO dest.T (FNAME) VALUES ('three')")), 1);
    t.database.detach(QStringLiteral("dest"));
    // Checked through a separate workspace after detaching: the 2 seeded rows plus "three" make 3.
    db::Workspace ws(QStringLiteral("Check"));
    db::Recordset rows = ws.openDatabase(path).openRecordset(
        QStringLiteral("SELECT count(*) FROM T"), db::RecordsetType::Snapshot);
    EXPECT_EQ(rows.field(0).toLong(), 3);
}

TEST(AttachTest, WhatIsNoDatabaseIsRefusedAndNothingIsCreated) {
    EngineFile t;
    TempDir dir;
    const QString text = dir.file(QStringLiteral("notes.twk"));
    writeFile(text, "just some notes\n");
    const QString empty = dir.file(QStringLiteral("empty.twk"));
    writeFile(empty, QByteArray());
    QDir(dir.path()).mkdir(QStringLiteral("folder.twk"));
    struct Case {
        QString path;
        Database::Access access;
        int error;
    };
    // A missing file gives FileNotFound in both modes, a missing parent folder gives InvalidPath,
    // and a text file, an empty file or a folder gives NotADatabase. The read-write attempt does
    // not create the missing file.
    const Case cases[] = {
        {dir.file(QStringLiteral("missing.twk")), kReadOnly, db::kErrFileNotFound},
        {dir.file(QStringLiteral("missing.twk")), kReadWrite, db::kErrFileNotFound},
        {dir.file(QStringLiteral("no/such/folder.twk")), kReadOnly, db::kErrInvalidPath},
        {text, kReadOnly, db::kErrNotADatabase},
        {text, kReadWrite, db::kErrNotADatabase},
        {empty, kReadOnly, db::kErrNotADatabase},
        {dir.file(QStringLiteral("folder.twk")), kReadOnly, db::kErrNotADatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(errorOf([&] { t.database.attach(c.path, QStringLiteral("src"), c.access); }),
                  c.error);
        // Nothing stays attached after a refusal.
        EXPECT_NE(errorOf([&] { t.database.tableNames(QStringLiteral("src")); }), 0);
    }
    EXPECT_EQ(readFile(text), "just some notes\n");
    EXPECT_EQ(readFile(empty).size(), 0);
    // The listing proves that no file was created by any refused attach, missing.twk included.
    EXPECT_EQ(support::folderEntries(dir.path()),
              (QStringList{"empty.twk", "folder.twk", "notes.twk"}));
}

TEST(AttachTest, OnlyOutsideATransactionAndUnderAPlainAlias) {
    EngineFile t;
    TempDir dir;
    const QString path = otherFile(dir, QStringLiteral("a"), QStringLiteral("other.twk"));
    // The reserved names in any case, an empty alias, a leading digit, a blank, a quote, a dot and
    // non-ASCII letters are all refused with the general error.
    for (const char* alias : {"main", "TEMP", "", "1src", "src x", "src\"", "a.b", "größe"}) {
        SCOPED_TRACE(alias);
        EXPECT_EQ(errorOf([&] { t.database.attach(path, QString::fromUtf8(alias), kReadOnly); }),
                  db::kErrGeneral);
    }

    t.workspace.beginTrans();
    EXPECT_EQ(errorOf([&] { t.database.attach(path, QStringLiteral("src"), kReadOnly); }),
              db::kErrGeneral);
    // After the rollback, the attach succeeds, and "src_2" shows that digits and underscores are
    // allowed after the first letter.
    t.workspace.rollback();
    t.database.attach(path, QStringLiteral("src_2"), kReadOnly);

    // A transaction covers the attached file; it is detached after the end.
    t.workspace.beginTrans();
    t.execute(QStringLiteral("INSERT INTO T (FNAME) SELECT FNAME FROM src_2.T"));
    // Detaching while the transaction is open is refused. After the commit it succeeds, and the
    // two copied rows remain.
    EXPECT_EQ(errorOf([&] { t.database.detach(QStringLiteral("src_2")); }), db::kErrGeneral);
    t.workspace.commitTrans();
    t.database.detach(QStringLiteral("src_2"));
    EXPECT_EQ(t.count(QStringLiteral("T")), 2);
}

TEST(AttachTest, SameFileComparesDeviceAndInode) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("plant.twk"));
    writeFile(file, "x");
    const QString other = dir.file(QStringLiteral("other.twk"));
    writeFile(other, "x");
    const QString symbolic = dir.file(QStringLiteral("link.twk"));
    ASSERT_TRUE(QFile::link(file, symbolic));
    const QString hard = dir.file(QStringLiteral("hard.twk"));
    // ::link makes a hard link, a second name for the same inode, and returns 0 on success.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    QDir(dir.path()).mkdir(QStringLiteral("sub"));

    struct Case {
        QString second;
        bool same;
    };
    // Paths with "..", doubled slashes or ".", a symbolic link and a hard link all reach the same
    // file. A separate file with equal contents does not. A missing or empty path never matches,
    // and each case is checked in both argument orders.
    const Case cases[] = {
        {file, true},
        {dir.path() + QStringLiteral("/sub/../plant.twk"), true},
        {dir.path() + QStringLiteral("//./plant.twk"), true},
        {symbolic, true},
        {hard, true},
        {other, false},
        {dir.file(QStringLiteral("missing.twk")), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        EXPECT_EQ(db::sameFile(file, c.second), c.same);
        EXPECT_EQ(db::sameFile(c.second, file), c.same);
    }
    EXPECT_FALSE(db::sameFile(dir.file(QStringLiteral("missing.twk")),
                              dir.file(QStringLiteral("missing.twk"))));
}
