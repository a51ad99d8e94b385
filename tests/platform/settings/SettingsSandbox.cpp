/*
 * Implements the sandbox fixture. SetUp records the current XDG_CONFIG_HOME and points it at the
 * test's temporary folder. TearDown puts the variable back, either by restoring its old value or
 * by unsetting it, and gives the two store files owner read and write rights again. The other
 * helpers read, write and list files in that folder.
 */
#include "tests/platform/settings/SettingsSandbox.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

void SettingsSandbox::SetUp() {
    // A fatal assertion here stops the test before an empty path could be set as the config home.
    ASSERT_TRUE(!m_home.path().isEmpty());
    // Recording whether the variable was set at all lets TearDown tell an unset variable from an
    // empty one and restore exactly that state.
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
}

void SettingsSandbox::TearDown() {
    if (m_hadConfigHome) {
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Give a test that locked a file away its rights back, so it can be removed.
    QFile::setPermissions(registryPath(), QFile::ReadOwner | QFile::WriteOwner);
    // These calls run even when the files were never created; setPermissions then just fails.
    QFile::setPermissions(oldSettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
}

void SettingsSandbox::writeFile(const QString& path, const QByteArray& bytes) const {
    // Creates the parent folders first. A failed ASSERT in this void helper returns from writeFile
    // only, not from the calling test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // A short write counts as a failure, so a test never goes on with a truncated file.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray SettingsSandbox::readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file yields the same empty array as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool SettingsSandbox::exists(const QString& path) { return QFileInfo::exists(path); }

QStringList SettingsSandbox::mbkFiles() const {
    // Including hidden and system entries makes any leftover temporary or lock file show up in the
    // comparisons.
    return QDir(mbkFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool SettingsSandbox::runningAsRoot() { return ::geteuid() == 0; }
