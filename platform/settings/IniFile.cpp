/*
 * Reads and rewrites one settings file with POSIX calls. read() loads the raw bytes through
 * readAll() and parses them, telling a missing file from an unreadable one or one that is not
 * text. update() follows a symbolic link to its target, takes an exclusive flock on a lock file
 * beside it, reads the current document and lets the caller edit it. It then either unlinks a file
 * left empty or writes a temporary file, flushes it and renames it over the target, syncing the
 * folder afterwards. FileDescriptor closes each descriptor on every early return, which also drops
 * the lock.
 */
#include "platform/settings/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/Interrupted.h"

namespace settings {

namespace {

// Owns one descriptor and closes it on destruction; release() hands it over unclosed, for a close
// whose result has to be checked.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

enum class RawRead { Ok, Missing, Unreadable };

// Reads in 64 KiB chunks until read() returns 0. Only ENOENT from open() counts as Missing; every
// other failure is Unreadable.
RawRead readAll(const QByteArray& path, QByteArray& out) {
    out.clear();
    FileDescriptor fd(
        files::retryInterrupted([&] { return ::open(path.constData(), O_RDONLY | O_CLOEXEC); }));
    if (!fd.valid()) return errno == ENOENT ? RawRead::Missing : RawRead::Unreadable;
    char buffer[65536];
    for (;;) {
        const ssize_t n =
            files::retryInterrupted([&] { return ::read(fd.get(), buffer, sizeof buffer); });
        if (n < 0) return RawRead::Unreadable;  // EISDIR lands here too
        if (n == 0) break;
        out.append(buffer, n);
    }
    return RawRead::Ok;
}

// write() may take fewer bytes than asked, so it loops from the offset already written; a return
// of 0 or an error gives false.
bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = files::retryInterrupted(
            [&] { return ::write(fd, data.constData() + done, size_t(data.size() - done)); });
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// An fsync of the folder makes a rename or unlink in it durable; its result is ignored, so it
// never fails an update.
void syncFolder(const QByteArray& folder) {
    FileDescriptor fd(files::retryInterrupted(
        [&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (fd.valid()) ::fsync(fd.get());
}

// An administrator may point the store at another file by a symbolic link;
// the link stays and its target is what gets replaced.
QString resolvedPath(const QString& path) {
    // An empty link target falls back to the path itself.
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty()) return target;
    }
    return path;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// out is reset first so that every status other than Ok leaves an empty document.
IniFile::ReadStatus IniFile::read(IniDocument& out) const {
    out = IniDocument();
    QByteArray bytes;
    switch (readAll(QFile::encodeName(m_path), bytes)) {
        case RawRead::Missing:
            return ReadStatus::Missing;
        case RawRead::Unreadable:
            return ReadStatus::Unreadable;
        case RawRead::Ok:
            break;
    }
    std::optional<IniDocument> document = IniDocument::parse(bytes);
    if (!document) return ReadStatus::NotText;
    out = std::move(*document);
    return ReadStatus::Ok;
}

bool IniFile::update(const std::function<bool(IniDocument&)>& edit) {
    // The folder is created when missing, since the lock file and the temporary file live beside
    // the target.
    const QString target = resolvedPath(m_path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) return false;

    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folderName = QFile::encodeName(folder);
    // The lock file is never removed, so every writer locks the same file; a lock on the target
    // itself would not survive the target being replaced by rename.
    const QByteArray lockName = targetName + ".lock";
    FileDescriptor lock(files::retryInterrupted(
        [&] { return ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }));
    if (!lock.valid()) return false;
    if (files::retryInterrupted([&] { return ::flock(lock.get(), LOCK_EX); }) != 0) return false;
    // The lock goes with the descriptor when `lock` closes.

    IniFile file(target);
    IniDocument document;
    // The target is read rather than m_path, which may be the link.
    const ReadStatus status = file.read(document);
    if (status == ReadStatus::Unreadable) return false;

    mode_t mode = 0600;
    // An existing file must be writable by this process, or the update fails before any edit; its
    // permission bits carry over to the new file, and a new file gets 0600.
    if (status != ReadStatus::Missing) {
        struct stat info {};
        if (::stat(targetName.constData(), &info) != 0) return false;
        if (::access(targetName.constData(), W_OK) != 0) return false;
        mode = info.st_mode & 07777;
    }

    if (!edit(document)) return false;

    // The unreadable file is moved aside only after edit has agreed to write, so a cancelled edit
    // leaves it in place.
    if (status == ReadStatus::NotText) {
        const QByteArray aside = targetName + ".damaged";
        if (::rename(targetName.constData(), aside.constData()) != 0) return false;
    }

    if (document.isEmpty()) {
        // A file that is already absent counts as removed.
        if (::unlink(targetName.constData()) != 0 && errno != ENOENT) return false;
        syncFolder(folderName);
        return true;
    }

    // mkostemp replaces the six X characters with a unique name in the same folder, so the rename
    // stays within one file system.
    QByteArray tempName = targetName + ".XXXXXX";
    FileDescriptor temp(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!temp.valid()) return false;
    // Each step runs only if the one before succeeded: mode, contents, flush to disk, a checked
    // close, then the rename that puts the new file in place whole.
    const bool written = ::fchmod(temp.get(), mode) == 0 &&
                         writeAll(temp.get(), document.serialize()) && ::fsync(temp.get()) == 0 &&
                         ::close(temp.release()) == 0 &&
                         ::rename(tempName.constData(), targetName.constData()) == 0;
    // The temporary file is closed if still open and removed, so a failed write leaves the target
    // as it was.
    if (!written) {
        temp.reset();
        ::unlink(tempName.constData());
        return false;
    }
    syncFolder(folderName);
    return true;
}

}  // namespace settings
