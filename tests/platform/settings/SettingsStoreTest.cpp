/*
 * Tests RegistryStore and OldSettingsStore against real files in the per-test config home that
 * support::SettingsFixture supplies. They check where the files lie, the exact text a write
 * leaves, names that are refused, symbolic links and file modes kept through a write, damaged or
 * protected files that must stay untouched, and concurrent writers in helper processes and
 * threads. The last tests cover reads with a default and deleting an application's sections from
 * the old store.
 */
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/settings/IniDocument.h"
#include "platform/settings/OldSettingsStore.h"
#include "platform/settings/RegistryStore.h"
#include "platform/settings/SettingsPaths.h"
#include "tests/support/SettingsFixture.h"

using settings::OldSettingsStore;
using settings::RegistryStore;

namespace {

const QString kConfigKey = "Software\\MBK\\TWK\\Config";

// Masks with 07777 so that setuid, setgid and sticky bits count too. A failed stat yields 0, which
// matches none of the modes the tests expect.
mode_t fileMode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

}  // namespace

class RegistryStoreTest : public support::SettingsFixture {};

TEST_F(RegistryStoreTest, FilesLieUnderTheConfigHome) {
    EXPECT_EQ(settings::registryFilePath(), registryPath());
    EXPECT_EQ(settings::oldSettingsFilePath(), oldSettingsPath());
    // With XDG_CONFIG_HOME unset, the path falls back to $HOME/.config.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settings::registryFilePath(),
              qEnvironmentVariable("HOME") + "/.config/MBK/registry.ini");
}

TEST_F(RegistryStoreTest, WriteLeavesTheDocumentedLayoutAndNoTemporaryFiles) {
    RegistryStore store;
    EXPECT_FALSE(store.readValue(kConfigKey, "data").has_value());
    ASSERT_TRUE(store.writeValue(kConfigKey, "data", "/srv/plant/default.twk"));
    ASSERT_TRUE(store.writeValue("Software\\MBK\\TWK\\Company", "Name", "Acme"));
    ASSERT_TRUE(store.writeValue(kConfigKey, "day", "7.5"));
    // Sections appear in the order of their first write, with one blank line between them; a later
    // key in an existing section is added to its end.
    EXPECT_EQ(readFile(registryPath()),
              "[Software\\MBK\\TWK\\Config]\n"
              "data=/srv/plant/default.twk\n"
              "day=7.5\n"
              "\n"
              "[Software\\MBK\\TWK\\Company]\n"
              "Name=Acme\n");
    EXPECT_EQ(store.readValue(kConfigKey, "DATA"), "/srv/plant/default.twk");
    // After the writes only the data file and its lock file remain, so any temporary file used
    // while saving must be gone.
    EXPECT_EQ(mbkFiles(), QStringList({"registry.ini", "registry.ini.lock"}));
    // A newly created file is readable and writable by its owner only.
    EXPECT_EQ(fileMode(registryPath()), 0600u);
}

TEST_F(RegistryStoreTest, NamesThatCannotBeStoredFailAndWriteNothing) {
    struct Case {
        QString keyPath;
        QString name;
    };
    // The rejected key paths are empty, start or end with a backslash, double it, start with a
    // space, or hold a line break. The rejected names are empty, contain '=', start with a space,
    // ';' or '[', or contain a NUL, since each would change how the line reads back.
    const Case cases[] = {
        {"", "x"},
        {"\\Software\\MBK", "x"},
        {"Software\\\\MBK", "x"},
        {"Software\\MBK\\", "x"},
        {" Software", "x"},
        {"Soft\nware", "x"},
        {kConfigKey, ""},
        {kConfigKey, "a=b"},
        {kConfigKey, " pay"},
        {kConfigKey, ";pay"},
        {kConfigKey, "[pay"},
        {kConfigKey, QString("p") + QChar(0)},
    };
    RegistryStore store;
    for (const Case& c : cases) {
        EXPECT_FALSE(store.writeValue(c.keyPath, c.name, "1"))
            << c.keyPath.toStdString() << " / " << c.name.toStdString();
    }
    // No file appears, so each check must run before anything is created on disk.
    EXPECT_FALSE(exists(registryPath()));
}

TEST_F(RegistryStoreTest, AdministratorsFileModeAndSymbolicLinkSurviveAWrite) {
    const QString target = configHome() + "/shared.ini";
    writeFile(target, "[Software\\MBK\\TWK\\Config]\ndata=/srv/a.twk\n");
    ASSERT_TRUE(QFile::setPermissions(
        target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QDir().mkpath(mbkFolder()));
    // registry.ini becomes a symbolic link to a 0644 file outside the MBK folder.
    ASSERT_TRUE(QFile::link(target, registryPath()));

    RegistryStore store;
    EXPECT_EQ(store.readValue(kConfigKey, "data"), "/srv/a.twk");
    ASSERT_TRUE(store.writeValue(kConfigKey, "data", "/srv/b.twk"));
    EXPECT_TRUE(QFileInfo(registryPath()).isSymLink());
    EXPECT_EQ(readFile(target), "[Software\\MBK\\TWK\\Config]\ndata=/srv/b.twk\n");
    // The write goes through the link into the target, and the link itself and the target's 0644
    // mode both survive.
    EXPECT_EQ(fileMode(target), 0644u);
}

// Files that are damaged read as "not found" and no read changes them.
TEST_F(RegistryStoreTest, DamagedFilesReadAsNotFoundAndStayUntouched) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool unreadable;
    };
    const QByteArray header = "[Software\\MBK\\TWK\\Config]\ndata=/srv/a.twk\n";
    const Case cases[] = {
        {"binary",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0",
                    10) +
             header,
         false},
        {"NUL inside", header + QByteArray("day=7\0.5\n", 9), false},
        {"invalid UTF-8", header + "Name=Caf\xE9\n", false},
        {"no permission", header, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // chmod 000 cannot keep root out, so the unreadable case is skipped under root.
        if (c.unreadable && runningAsRoot()) continue;
        writeFile(registryPath(), c.bytes);
        // A valid section comes before the damage, so reading "pay" would succeed if a reader
        // ignored the bad bytes.
        writeFile(oldSettingsPath(), "[TWK\\Config]\npay=0.2\n" + c.bytes);
        if (c.unreadable) {
            QFile::setPermissions(registryPath(), QFileDevice::Permissions());
            QFile::setPermissions(oldSettingsPath(), QFileDevice::Permissions());
        }
        EXPECT_FALSE(RegistryStore().readValue(kConfigKey, "data").has_value());
        EXPECT_EQ(OldSettingsStore().getSetting("TWK", "Config", "pay", "none"), "none");
        // Deleting must also refuse, because any rewrite would destroy the damaged bytes.
        EXPECT_FALSE(OldSettingsStore().deleteApplication("TWK"));

        // Rights are given back first so the byte comparisons below can read both files.
        QFile::setPermissions(registryPath(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(oldSettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readFile(registryPath()), c.bytes);
        EXPECT_EQ(readFile(oldSettingsPath()), "[TWK\\Config]\npay=0.2\n" + c.bytes);
    }
}

TEST_F(RegistryStoreTest, AFolderInPlaceOfTheFileReadsAsNotFoundAndCannotBeWritten) {
    // mkpath makes registry.ini a folder.
    ASSERT_TRUE(QDir().mkpath(registryPath()));
    RegistryStore store;
    EXPECT_FALSE(store.readValue(kConfigKey, "data").has_value());
    EXPECT_FALSE(store.writeValue(kConfigKey, "data", "/srv/a.twk"));
    EXPECT_TRUE(QFileInfo(registryPath()).isDir());
}

TEST_F(RegistryStoreTest, SaveOverAFileThatIsNotTextKeepsItAside) {
    // sizeof minus one drops only the terminating NUL, so the embedded NUL and 0xFF stay. Unlike a
    // read, this write goes ahead: the new file holds only the new value, and the old bytes are
    // kept in ".damaged".
    static const char kDamaged[] = "[Software\\MBK\\TWK\\Config]\ndata=/a\0\xFF";
    const QByteArray damaged(kDamaged, sizeof kDamaged - 1);
    writeFile(registryPath(), damaged);
    ASSERT_TRUE(RegistryStore().writeValue(kConfigKey, "day", "8"));
    EXPECT_EQ(readFile(registryPath()), "[Software\\MBK\\TWK\\Config]\nday=8\n");
    EXPECT_EQ(readFile(registryPath() + ".damaged"), damaged);
}

TEST_F(RegistryStoreTest, WriteFailsAndChangesNothingWhereTheFileIsProtected) {
    if (runningAsRoot()) GTEST_SKIP() << "file permissions do not bind root";
    const QByteArray text = "[Software\\MBK\\TWK\\Config]\ndata=/srv/a.twk\n";
    // No rights at all, and read-only for the owner; in both, the write fails and the text is
    // unchanged.
    const QFileDevice::Permissions modes[] = {QFileDevice::Permissions(), QFile::ReadOwner};
    for (QFileDevice::Permissions mode : modes) {
        writeFile(registryPath(), text);
        QFile::setPermissions(registryPath(), mode);
        EXPECT_FALSE(RegistryStore().writeValue(kConfigKey, "data", "/srv/b.twk"));
        QFile::setPermissions(registryPath(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readFile(registryPath()), text);
    }
}

TEST_F(RegistryStoreTest, WriteFailsWhereTheFolderCannotBeMade) {
    // A plain file named MBK blocks creating the folder.
    writeFile(configHome() + "/MBK", "a file, not a folder");
    EXPECT_FALSE(RegistryStore().writeValue(kConfigKey, "data", "/srv/a.twk"));
}

// Two other programs and several threads of this one write at the same time;
// every value must arrive and the file must stay whole.
TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing) {
    // Five writers (two processes, three threads) at 200 each give 1000 distinct names.
    constexpr int kPerWriter = 200;
    // The helper program must sit next to the test binary.
    const QString writer = QCoreApplication::applicationDirPath() + "/settings_test_writer";
    ASSERT_TRUE(QFileInfo::exists(writer)) << writer.toStdString();

    std::vector<std::unique_ptr<QProcess>> processes;
    const QStringList processPrefixes = {"procA", "procB"};
    for (const QString& prefix : processPrefixes) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(writer, {prefix, QString::number(kPerWriter)});
        ASSERT_TRUE(process->waitForStarted());
        processes.push_back(std::move(process));
    }
    const QStringList threadPrefixes = {"threadA", "threadB", "threadC"};
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (const QString& prefix : threadPrefixes) {
        // Each write builds its own RegistryStore, so no store object is shared between the
        // threads.
        threads.emplace_back([prefix, &failures] {
            for (int i = 0; i < kPerWriter; ++i) {
                const QString name = prefix + QString::number(i);
                if (!RegistryStore().writeValue("Software\\MBK\\TWK\\Load", name,
                                                "value of " + name)) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (auto& process : processes) {
        // Waits up to 600000 ms, which is ten minutes.
        ASSERT_TRUE(process->waitForFinished(600000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }
    EXPECT_EQ(failures, 0);

    const std::optional<settings::IniDocument> document =
        settings::IniDocument::parse(readFile(registryPath()));
    ASSERT_TRUE(document.has_value());
    int found = 0;
    for (const QString& prefix : processPrefixes + threadPrefixes) {
        for (int i = 0; i < kPerWriter; ++i) {
            const QString name = prefix + QString::number(i);
            if (document->value("Software\\MBK\\TWK\\Load", name) == "value of " + name) ++found;
        }
    }
    EXPECT_EQ(found, 5 * kPerWriter);
    // One header line plus 1000 key lines; a duplicated or extra line would change the count.
    EXPECT_EQ(readFile(registryPath()).count('\n'), 1 + 5 * kPerWriter);
    EXPECT_EQ(mbkFiles(), QStringList({"registry.ini", "registry.ini.lock"}));
}

class OldSettingsStoreTest : public support::SettingsFixture {};

TEST_F(OldSettingsStoreTest, ReadsBySectionAndKeyWithADefault) {
    writeFile(oldSettingsPath(),
              "[TWK\\Config]\n"
              "pay= 0.2 \n"
              "[twk\\company]\n"
              "name=Acme\n");
    OldSettingsStore store;
    // Sections are named application, backslash, section, matched regardless of case, and values
    // keep their spaces. A missing key or application returns the default.
    EXPECT_EQ(store.getSetting("TWK", "Config", "pay", "d"), " 0.2 ");
    EXPECT_EQ(store.getSetting("TWK", "Company", "Name", "d"), "Acme");
    EXPECT_EQ(store.getSetting("TWK", "Config", "day", "d"), "d");
    EXPECT_EQ(store.getSetting("Other", "Config", "pay", "d"), "d");
}

TEST_F(OldSettingsStoreTest, DeletingAnApplicationRemovesAllItsSectionsOnly) {
    writeFile(oldSettingsPath(),
              "[TWK\\Config]\n"
              "pay=0.2\n"
              "[TWKX\\Config]\n"
              "pay=9\n"
              "[twk\\Company]\n"
              "Name=Acme\n");
    OldSettingsStore store;
    EXPECT_TRUE(store.deleteApplication("TWK"));
    // Matching needs the backslash after the name, so TWKX stays while twk\Company goes. A second
    // delete finds nothing and returns false.
    EXPECT_EQ(readFile(oldSettingsPath()), "[TWKX\\Config]\npay=9\n");
    EXPECT_FALSE(store.deleteApplication("TWK"));

    EXPECT_TRUE(store.deleteApplication("twkx"));
    // Removing the last section deletes the file itself.
    EXPECT_FALSE(exists(oldSettingsPath()));
    EXPECT_FALSE(store.deleteApplication("TWKX"));
}

TEST_F(OldSettingsStoreTest, DeletingFromAMissingStoreFailsAndCreatesNothing) {
    EXPECT_FALSE(OldSettingsStore().deleteApplication("TWK"));
    // A failed delete does not even create the MBK folder.
    EXPECT_FALSE(exists(mbkFolder()));
}
