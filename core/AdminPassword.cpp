#include "core/AdminPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "core/PasswordDigest.h"
#include "core/ProcessValues.h"
#include "core/RegFunctions.h"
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

// The settings value of a database's remembered digest: named after a hash
// of its path, as a path may hold characters a value name cannot.
QString memoryName(const QString& databaseFile) {
    const QByteArray path = QFileInfo(databaseFile).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex());
}

QString rememberedDigest(const QString& databaseFile) {
    return getRegSetting(QString::fromLatin1(kAdminDigestSection), memoryName(databaseFile), "");
}

void setRemembered(const QString& databaseFile, const QString& digest) {
    if (rememberedDigest(databaseFile) == digest) return;
    saveRegSetting(QString::fromLatin1(kAdminDigestSection), memoryName(databaseFile), digest);
}

// A plain entry is kept only as a digest: no password is stored in the clear.
void rememberEntry(const QString& databaseFile, const QString& entry) {
    if (isPasswordDigest(entry)) {
        setRemembered(databaseFile, entry);
        return;
    }
    const QString kept = rememberedDigest(databaseFile);
    if (!kept.isEmpty() && passwordMatches(entry, kept)) return;
    const QString digest = makePasswordDigest(entry);
    if (!digest.isEmpty()) setRemembered(databaseFile, digest);
}

// What the side file says now, with the remembered digest kept in step.
StoredAdminPassword readAndRemember(const QString& databaseFile) {
    using State = StoredAdminPassword::State;
    const StoredAdminPassword stored = readAdminPasswordFile(adminPasswordFile(databaseFile));
    if (stored.state == State::Entry) rememberEntry(databaseFile, stored.entry);
    // No side file where one can be seen: the password was cleared.
    if (stored.state == State::None && adminPasswordFile(databaseFile).size() > 0)
        setRemembered(databaseFile, QString());
    return stored;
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
    if (!info.exists()) {
        const QFileInfo folder(info.absolutePath());
        if (!folder.isDir() || !folder.isReadable() || !folder.isExecutable())
            return {State::Unreachable, {}};
        return {};  // the folder is there and holds no side file
    }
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
    setRemembered(databasePath, digest);
    return true;
}

void clearAdminPassword() {
    const QString sideFile = adminPasswordFile(databasePath);
    if (sideFile.isEmpty()) return;
    if (QFileInfo(sideFile).isFile()) QFile::remove(sideFile);
    readAndRemember(databasePath);
}

bool adminPasswordAccepts(const QString& databaseFile, const QString& typed) {
    using State = StoredAdminPassword::State;
    const QString entered = typed.trimmed();
    const QString sideFile = adminPasswordFile(databaseFile);
    const StoredAdminPassword stored = readAndRemember(databaseFile);
    switch (stored.state) {
        case State::None:
            return entered.isEmpty();
        case State::Unreachable: {
            // A side file read here before still guards the database.
            const QString remembered = rememberedDigest(databaseFile);
            if (remembered.isEmpty()) return entered.isEmpty();
            return passwordMatches(entered, remembered);
        }
        case State::Damaged:
            // Nothing readable grants access; otherwise only what was read.
            return !stored.entry.isEmpty() && entered == stored.entry;
        case State::Entry:
            break;
    }
    if (!passwordMatches(entered, stored.entry)) return false;
    if (!isPasswordDigest(stored.entry)) {
        const QString digest = makePasswordDigest(entered);
        if (!digest.isEmpty() && writeEntry(sideFile, digest)) setRemembered(databaseFile, digest);
    }
    return true;
}

void noteAdminPassword(const QString& databaseFile) { readAndRemember(databaseFile); }
