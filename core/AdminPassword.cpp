#include "core/AdminPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "core/PasswordDigest.h"
#include "core/ProcessValues.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr qint64 kMaxLineBytes = 64 * 1024;

// The older programs wrote the ANSI code page; the digest form is ASCII.
QString decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

bool writeEntry(const QString& sideFile, const QString& entry) {
    if (sideFile.isEmpty() || entry.isEmpty()) return false;
    QSaveFile file(sideFile);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray line = "\"" + entry.toUtf8() + "\"\r\n";
    if (file.write(line) != line.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

QString adminPasswordFile(const QString& databaseFile) {
    if (databaseFile.size() < 5) return {};
    return databaseFile.left(databaseFile.size() - 4) + ".001";
}

StoredAdminPassword readAdminPasswordFile(const QString& sideFile) {
    using State = StoredAdminPassword::State;
    if (sideFile.isEmpty()) return {};
    const QFileInfo info(sideFile);
    if (!info.exists()) return {};  // missing file or folder
    // Only a regular file is read: opening a FIFO or a device could wait for
    // ever. O_NONBLOCK keeps the open itself from waiting should the name be
    // swapped in between; the check is made on what was opened.
    const int fd = ::open(QFile::encodeName(sideFile).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return {State::Damaged, {}};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {State::Damaged, {}};
    }
    QByteArray bytes = file.read(kMaxLineBytes);
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0) bytes.truncate(end);
    if (bytes.endsWith('\r')) bytes.chop(1);
    const QString line = decodeLine(bytes);
    const qsizetype open = line.indexOf('"');
    const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
    if (close < 0) return {State::Damaged, line};
    return {State::Entry, line.mid(open + 1, close - open - 1)};
}

QString readAdminPassword() { return readAdminPasswordFile(adminPasswordFile(databasePath)).entry; }

bool writeAdminPassword(const QString& password) {
    const QString sideFile = adminPasswordFile(databasePath);
    // An empty digest (no random salt to be had) would read as no password.
    const QString digest = makePasswordDigest(password);
    if (sideFile.isEmpty() || digest.isEmpty() || !writeEntry(sideFile, digest)) {
        ui::msgBox("Unable to change password\r-Invalid Directory");
        return false;
    }
    return true;
}

void clearAdminPassword() {
    const QString sideFile = adminPasswordFile(databasePath);
    if (sideFile.isEmpty()) return;
    if (QFileInfo(sideFile).isFile()) QFile::remove(sideFile);
}

bool adminPasswordAccepts(const QString& databaseFile, const QString& typed) {
    using State = StoredAdminPassword::State;
    const QString entered = typed.trimmed();
    const QString sideFile = adminPasswordFile(databaseFile);
    const StoredAdminPassword stored = readAdminPasswordFile(sideFile);
    switch (stored.state) {
        case State::None:
            return entered.isEmpty();
        case State::Damaged:
            // Nothing readable grants access; otherwise only what was read.
            return !stored.entry.isEmpty() && entered == stored.entry;
        case State::Entry:
            break;
    }
    if (!passwordMatches(entered, stored.entry)) return false;
    if (!isPasswordDigest(stored.entry)) {
        const QString digest = makePasswordDigest(entered);
        if (!digest.isEmpty()) writeEntry(sideFile, digest);
    }
    return true;
}
