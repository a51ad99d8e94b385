#include "platform/files/FilePlacement.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/files/Interrupted.h"

namespace files {

namespace {

QByteArray randomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, '\0');
    for (char& c : suffix) c = kLetters[QRandomGenerator::global()->bounded(62)];
    return suffix;
}

}  // namespace

QByteArray hiddenNameBeside(const QString& target) {
    const QFileInfo info(target);
    const QByteArray prefix =
        QFile::encodeName(info.path()) + "/." + QFile::encodeName(info.fileName()) + '.';
    QByteArray name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + randomSuffix();
        // A name that cannot even be looked up fails where it is used, with its reason.
        struct stat existing {};
        if (::lstat(name.constData(), &existing) != 0) break;
    }
    return name;
}

int placeFile(const QByteArray& from, const QByteArray& to, Replace replace) {
    if (replace == Replace::Allowed)
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // Some file systems (network shares among them) have no no-replace
    // rename; a hard link fails the same way when the name is taken.
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

void syncFolder(const QByteArray& folder) {
    const int fd = retryInterrupted(
        [&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace files
