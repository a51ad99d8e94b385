/*
 * Writes a new file under a hidden temporary name in the target's folder and renames it into place
 * on commit, so the target holds either its old contents or all of the new ones. The constructor
 * checks the target and creates the temporary file with O_EXCL; write appends; commit syncs,
 * closes, places the file and syncs the folder. On any failure, and in the destructor, discard
 * closes and unlinks the temporary file, and fail throws a FileError with the errno reason. After
 * commit the descriptor is -1, so a further write or commit fails with EBADF.
 */
#include "platform/files/ReplacingFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/files/FileError.h"
#include "platform/files/FilePlacement.h"
#include "platform/files/Interrupted.h"

namespace files {

ReplacingFile::ReplacingFile(const QString& target, Replace replace)
    : m_target(target), m_replace(replace) {
    const QFileInfo info(target);
    m_targetName = QFile::encodeName(target);
    m_folderName = QFile::encodeName(info.path());

    struct stat existing {};
    const bool exists = !target.isEmpty() && ::stat(m_targetName.constData(), &existing) == 0;
    // Checked in this order, so a directory reports EISDIR before a nameless path reports ENOENT.
    if (exists && S_ISDIR(existing.st_mode)) fail(EISDIR);
    if (info.fileName().isEmpty()) fail(ENOENT);
    if (exists && replace == Replace::Refused) fail(EEXIST);
    // Renaming would replace a file its owner made read-only; writing it in
    // place would not be allowed either.
    if (exists && ::access(m_targetName.constData(), W_OK) != 0) fail(errno);

    // Keeps an existing file's permission bits; a new file asks for 0666, narrowed by the umask.
    const mode_t mode = exists ? existing.st_mode & 07777 : 0666;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_tempName = hiddenNameBeside(target);
        m_fd = retryInterrupted([&] {
            return ::open(m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        });
        // EEXIST means another process took the name between lookup and open, so a new name is
        // tried; any other error stops the loop.
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        // errno is saved before clearing; the name is cleared so discard does not unlink a file
        // this object never created.
        const int error = errno;
        m_tempName.clear();
        fail(error);
    }
    // The umask narrowed the bits at creation; a replacement keeps the old
    // file's bits where the file system allows.
    if (exists) ::fchmod(m_fd, mode);
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_tempName.isEmpty()) ::unlink(m_tempName.constData());
    m_tempName.clear();
}

void ReplacingFile::fail(int error) {
    discard();
    throw FileError::fromErrno(m_target, error);
}

void ReplacingFile::write(QByteArrayView bytes) {
    if (m_fd < 0) fail(EBADF);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = retryInterrupted([&] { return ::write(m_fd, data, size_t(left)); });
        if (n < 0) fail(errno);
        // A write that makes no progress is treated as a full disk, so the loop cannot spin
        // forever.
        if (n == 0) fail(ENOSPC);
        data += n;
        left -= n;
    }
}

void ReplacingFile::commit() {
    if (m_fd < 0) fail(EBADF);
    if (::fsync(m_fd) != 0) fail(errno);
    // Some network file systems report a failed write only when the file closes.
    const int fd = m_fd;
    // Cleared before close, so fail and discard do not close the descriptor a second time.
    m_fd = -1;
    if (::close(fd) != 0) fail(errno);
    if (const int error = placeFile(m_tempName, m_targetName, m_replace)) fail(error);
    // Once placed, the name is cleared so discard no longer unlinks that path.
    m_tempName.clear();
    syncFolder(m_folderName);
}

void replaceFile(const QString& target, QByteArrayView contents) {
    // If any step throws, the destructor removes the temporary file and the target is left as it
    // was.
    ReplacingFile file(target);
    file.write(contents);
    file.commit();
}

}  // namespace files
