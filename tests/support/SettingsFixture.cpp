/*
 * Helpers that read, write and list files inside the per-test sandbox, and that undo permission
 * changes a test made.
 */
#include "tests/support/SettingsFixture.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace support {

void SettingsFixture::TearDown() {
    // Give a test that locked a file away its rights back, so it can be removed.
    QFile::setPermissions(registryPath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(oldSettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
}

void SettingsFixture::writeFile(const QString& path, const QByteArray& bytes) const {
    // The parent folder is made first. A failed assertion ends only this helper, so the calling
    // test continues unless it checks for fatal failures.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray SettingsFixture::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool SettingsFixture::exists(const QString& path) { return QFileInfo::exists(path); }

QStringList SettingsFixture::mbkFiles() const {
    // Hidden and system entries are included so dotfiles count. "." and ".." are left out because
    // only files are listed.
    return QDir(mbkFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool SettingsFixture::runningAsRoot() { return ::geteuid() == 0; }

}  // namespace support
