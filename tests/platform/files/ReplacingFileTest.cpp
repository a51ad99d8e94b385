/*
 * Tests files::ReplacingFile and files::replaceFile, which write new content beside a target and
 * put it in the target's place only at commit. Each test works in its own TempDir and checks the
 * target's bytes, its permission bits and the folder listing afterwards. Failures that need a real
 * write error or a kill run the peer program as a second process through QProcess, talking to it
 * line by line over its standard streams.
 */
#include <functional>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/files/FileError.h"
#include "platform/files/ReplacingFile.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDir.h"

namespace {

using support::readFile;

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(support::writeFile(path, bytes));
}

QStringList entries(const QString& folder) { return support::folderEntries(folder); }

// Returns the permission bits, including setuid, setgid and sticky, or 0 when stat fails, so a
// missing file fails any comparison.
mode_t permissions(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// The umask can only be read by setting it, so the mask is set to 0 and at once put back.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The content the writer peer writes.
QByteArray pattern(qsizetype size) {
    // Must match the peer's own pattern byte for byte, since the finished target is compared with
    // it.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
    return bytes;
}

QString peerProgram() {
    // An environment variable, when set, names the folder of the peer program; otherwise the peer
    // is looked for beside the test binary.
    QString dir = qEnvironmentVariable("TARNWICK_BIN_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(QStringLiteral("files_test_writer"));
}

QString readLine(QProcess& process) {
    // Waits in steps of up to 30 seconds for a whole line. A peer that stays silent yields a
    // placeholder that fails the comparison instead of hanging the test.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000)) return QStringLiteral("<no answer>");
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

// A new file gets 0666 masked by the umask, as any newly created file does; with umask 022 that is
// 0644.
TEST(ReplacingFileTest, NewFileGetsTheUsualPermissions) {
    support::TempDir dir;
    const QString target = dir.file("Report.xls");
    files::replaceFile(target, "new content");
    EXPECT_EQ(readFile(target), "new content");
    EXPECT_EQ(permissions(target), 0666 & ~currentUmask());
    EXPECT_EQ(entries(dir.path()), QStringList{"Report.xls"});
}

TEST(ReplacingFileTest, ReplacementTakesTheWholePlaceAndKeepsThePermissions) {
    support::TempDir dir;
    const QString target = dir.file("Report.xls");
    // The old file is far longer than the new content, so any leftover tail would show in
    // readFile.
    writeFile(target, QByteArray(10000, 'o'));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);

    files::replaceFile(target, "short");
    EXPECT_EQ(readFile(target), "short");
    EXPECT_EQ(permissions(target), mode_t(0640));
    EXPECT_EQ(entries(dir.path()), QStringList{"Report.xls"});
}

// Until commit the new content lies beside the target; without commit it goes.
TEST(ReplacingFileTest, TargetChangesOnlyAtCommit) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        support::TempDir dir;
        const QString target = dir.file("Report.xls");
        writeFile(target, "old");
        {
            files::ReplacingFile file(target);
            file.write("first ");
            file.write("second");
            EXPECT_EQ(readFile(target), "old");
            EXPECT_EQ(entries(dir.path()).size(), 2) << "the new file is written beside the target";
            // Leaving the scope without commit abandons the write, and the new file beside the
            // target is removed.
            if (commit) file.commit();
        }
        EXPECT_EQ(readFile(target), commit ? "first second" : "old");
        EXPECT_EQ(entries(dir.path()), QStringList{"Report.xls"});
    }
}

TEST(ReplacingFileTest, ATargetThatCannotBeWrittenChangesNothing) {
    struct Case {
        const char* what;
        std::function<QString(const support::TempDir&)> prepare;  // returns the target
        const char* reason;
        const char* keptFile;  // a file that must stay as it was, if any
    };
    // Each case returns a target that cannot be replaced. The error must carry the target path and
    // the system's reason, and the folder listing must match what was there before.
    const Case cases[] = {
        {"a folder of the file's name",
         [](const support::TempDir& dir) {
             QDir(dir.path()).mkdir("Report.xls");
             writeFile(dir.file("Report.xls/inside.txt"), "kept");
             return dir.file("Report.xls");
         },
         "Is a directory", "Report.xls/inside.txt"},
        {"a folder that does not exist",
         [](const support::TempDir& dir) { return dir.file("gone/Report.xls"); },
         "No such file or directory", nullptr},
        {"an empty path", [](const support::TempDir&) { return QString(); },
         "No such file or directory", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        const QString target = c.prepare(dir);
        const QStringList before = entries(dir.path());
        try {
            files::replaceFile(target, "new content");
            ADD_FAILURE() << "no error";
        } catch (const files::FileError& error) {
            EXPECT_EQ(error.path(), target);
            EXPECT_EQ(error.reason(), QString::fromLatin1(c.reason));
            EXPECT_NE(QString::fromStdString(error.what()).indexOf(c.reason), -1);
        }
        EXPECT_EQ(entries(dir.path()), before);
        if (c.keptFile) {
            EXPECT_EQ(readFile(dir.file(c.keptFile)), "kept");
        }
    }
}

TEST(ReplacingFileTest, ARefusedReplacementKeepsWhatHasTheName) {
    support::TempDir dir;
    const QString target = dir.file("Report.xls");
    writeFile(target, "there first");
    // With Replace::Refused an existing target fails at construction. A file that appears under
    // the name later fails at commit with File exists and is left as it was.
    EXPECT_THROW(files::ReplacingFile(target, files::Replace::Refused), files::FileError);

    const QString late = dir.file("Late.xls");
    files::ReplacingFile file(late, files::Replace::Refused);
    file.write("new");
    writeFile(late, "came meanwhile");
    try {
        file.commit();
        ADD_FAILURE() << "no error";
    } catch (const files::FileError& error) {
        EXPECT_EQ(error.reason(), "File exists");
    }
    EXPECT_EQ(readFile(late), "came meanwhile");
    EXPECT_EQ(entries(dir.path()), (QStringList{"Late.xls", "Report.xls"}));
}

// A real write failure: the second process runs under a file size limit.
TEST(ReplacingFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    support::TempDir dir;
    const QString target = dir.file("Report.xls");
    const QByteArray old(3000, 'o');
    writeFile(target, old);

    QProcess peer;
    // The peer writes 100000 bytes under a limit of 8192, so a write fails with File too large and
    // the peer exits with code 1.
    peer.start(peerProgram(), {"limit", target, "100000", "8192"});
    ASSERT_TRUE(peer.waitForStarted(30000));
    EXPECT_EQ(readLine(peer), "error: File too large");
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(peer.exitCode(), 1);

    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(entries(dir.path()), QStringList{"Report.xls"});
}

TEST(ReplacingFileTest, AProcessKilledWhileWritingLeavesTheOldFile) {
    struct Case {
        const char* what;
        bool oldFile;
        bool kill;
    };
    const Case cases[] = {
        {"killed, an older file there", true, true},
        {"killed, no older file", false, true},
        {"left to finish", true, false},
    };
    // Four MiB, so the peer has put two MiB into the hidden file by the time it reports half.
    const qsizetype size = 4 * 1024 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempDir dir;
        const QString target = dir.file("Report.xls");
        // Upper case, so the old content differs from the peer's lower-case pattern.
        const QByteArray old = pattern(1000).toUpper();
        if (c.oldFile) writeFile(target, old);

        QProcess peer;
        peer.start(peerProgram(), {"pause", target, QString::number(size)});
        ASSERT_TRUE(peer.waitForStarted(30000));
        ASSERT_EQ(readLine(peer), "half");
        if (c.kill) {
            // kill ends the peer without cleanup, so exitStatus reports CrashExit and whatever it
            // had written stays.
            peer.kill();
            ASSERT_TRUE(peer.waitForFinished(30000));
            ASSERT_EQ(peer.exitStatus(), QProcess::CrashExit);
            if (c.oldFile)
                EXPECT_EQ(readFile(target), old);
            else
                EXPECT_FALSE(QFile::exists(target));
            // The half-written file stays behind, hidden, under another name.
            QStringList left = entries(dir.path());
            left.removeAll("Report.xls");
            ASSERT_EQ(left.size(), 1);
            EXPECT_TRUE(left.first().startsWith(".Report.xls.")) << left.first().toStdString();
        } else {
            // Any line lets the paused peer write the rest and commit.
            peer.write("go\n");
            EXPECT_EQ(readLine(peer), "done");
            ASSERT_TRUE(peer.waitForFinished(30000));
            EXPECT_EQ(readFile(target), pattern(size));
            EXPECT_EQ(entries(dir.path()), QStringList{"Report.xls"});
        }
    }
}

}  // namespace
