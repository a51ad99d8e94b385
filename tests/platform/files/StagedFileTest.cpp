/*
 * Tests files::StagedFile, which names a hidden temporary path beside a target for another writer
 * to build a file at. At commit it moves that file into the target's place; at discard or
 * destruction it removes it along with any -journal file. It also rewrites messages that name the
 * temporary file so that they name the target.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/files/FileError.h"
#include "platform/files/StagedFile.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDir.h"

namespace {

using files::Replace;
using files::StagedFile;
using support::folderEntries;
using support::readFile;
using support::writeFile;

// Permission bits of the file, or 0 when stat fails.
mode_t permissions(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// What the reason of the FileError `action` throws reads, or "" when none.
template <class Action>
QString failure(Action action) {
    try {
        action();
    } catch (const files::FileError& error) {
        return error.reason();
    }
    return QString();
}

// Runs with and without an older target. With one, Replace::Allowed is needed, and the older
// file's permissions carry over to the new one.
TEST(StagedFileTest, TheBuiltFileTakesTheNameOnlyAtCommit) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "an older file" : "no older file");
        support::TempDir dir;
        const QString target = dir.file("jobs.mdb");
        if (older) {
            ASSERT_TRUE(writeFile(target, "older"));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
            // A journal of the older file would be played back into the new one.
            ASSERT_TRUE(writeFile(target + "-journal", "stale journal"));
        }
        StagedFile staged(target, older ? Replace::Allowed : Replace::Refused);
        const QString temporary = staged.temporaryPath();
        EXPECT_EQ(QFileInfo(temporary).path(), dir.path());
        EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(".jobs.mdb."));
        EXPECT_FALSE(temporary.endsWith(".mdb"));
        EXPECT_FALSE(QFile::exists(temporary)) << "nothing is created before the writer builds it";

        ASSERT_TRUE(writeFile(temporary, "new file"));
        // readFile gives <unreadable> for a target that does not exist yet, so the target is
        // untouched until commit.
        EXPECT_EQ(readFile(target), older ? "older" : "<unreadable>");
        staged.commit();
        EXPECT_EQ(readFile(target), "new file");
        // The older file's stale journal is gone after commit, so the listing holds only the
        // target.
        EXPECT_EQ(folderEntries(dir.path()), QStringList{"jobs.mdb"});
        if (older) {
            EXPECT_EQ(permissions(target), mode_t(0640));
        }
    }
}

TEST(StagedFileTest, WithoutCommitTheFileAndItsJournalGo) {
    support::TempDir dir;
    const QString target = dir.file("jobs.mdb");
    ASSERT_TRUE(writeFile(target, "older"));
    {
        // Leaving the scope discards: both the temporary file and its journal are removed.
        StagedFile staged(target, Replace::Allowed);
        ASSERT_TRUE(writeFile(staged.temporaryPath(), "half"));
        ASSERT_TRUE(writeFile(staged.temporaryPath() + "-journal", "journal"));
    }
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"jobs.mdb"});
    EXPECT_EQ(readFile(target), "older");

    StagedFile staged(target, Replace::Allowed);
    ASSERT_TRUE(writeFile(staged.temporaryPath(), "half"));
    staged.discard();
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"jobs.mdb"});
}

TEST(StagedFileTest, WhatTheWriterSaysOfTheFileNamesTheTarget) {
    support::TempDir dir;
    const QString target = dir.file("jobs.mdb");
    StagedFile staged(target, Replace::Refused);
    const QString hidden = QFileInfo(staged.temporaryPath()).fileName();
    // A full temporary path becomes the target path, and a bare hidden file name becomes the
    // target's file name; the mapping still works after discard.
    EXPECT_EQ(staged.namingTarget("Cannot create '" + staged.temporaryPath() + "': No room"),
              "Cannot create '" + target + "': No room");
    EXPECT_EQ(staged.namingTarget("error in " + hidden), "error in jobs.mdb");
    staged.discard();
    EXPECT_EQ(staged.namingTarget("disk I/O error at " + dir.file(hidden)),
              "disk I/O error at " + target);
}

TEST(StagedFileTest, ARefusedReplacementKeepsWhatHasTheName) {
    support::TempDir dir;
    const QString target = dir.file("jobs.mdb");
    ASSERT_TRUE(writeFile(target, "there first"));
    // StagedFile is built as a temporary here, so the throw must come from its constructor.
    EXPECT_EQ(failure([&] { StagedFile(target, Replace::Refused); }), "File exists");

    // Something that takes the name while the file is built stays.
    const QString late = dir.file("late.mdb");
    StagedFile staged(late, Replace::Refused);
    ASSERT_TRUE(writeFile(staged.temporaryPath(), "new file"));
    ASSERT_TRUE(writeFile(late, "came meanwhile"));
    EXPECT_EQ(failure([&] { staged.commit(); }), "File exists");
    EXPECT_EQ(readFile(late), "came meanwhile");
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"jobs.mdb", "late.mdb"}));
}

TEST(StagedFileTest, ATargetThatCannotBeBuiltFailsAtOnce) {
    support::TempDir dir;
    QDir(dir.path()).mkdir("folder.mdb");
    ASSERT_TRUE(writeFile(dir.file("plain"), "a file"));
    struct Case {
        QString target;
        const char* reason;
    };
    // Each target fails at construction with the system's reason: a folder by that name, a missing
    // folder, a regular file used as a folder, and an empty path.
    const Case cases[] = {
        {dir.file("folder.mdb"), "Is a directory"},
        {dir.file("gone/jobs.mdb"), "No such file or directory"},
        {dir.file("plain/jobs.mdb"), "Not a directory"},
        {QString(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(failure([&] { StagedFile(c.target, Replace::Allowed); }), c.reason);
    }
    // No temporary file or anything else is left behind by the failed constructions.
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"folder.mdb", "plain"}));
}

}  // namespace
