/*
 * Carries out a StagedFile. The constructor checks the folder and the target, and picks a hidden
 * name beside the target, creating nothing; another writer builds the file there. commit refuses
 * while that writer's "-journal" file remains, gives the file the target's permission bits, fsyncs
 * it, drops a journal beside the target, renames the file into place and syncs the folder. discard
 * and fail unlink the temporary file and its journal and clear m_tempName, which makes later
 * discards do nothing and commit fail; namingTarget keeps working through m_tempPath.
 */
#include "platform/files/StagedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/files/FileError.h"
#include "platform/files/Interrupted.h"

namespace files {

namespace {

const QByteArray kJournal = QByteArrayLiteral("-journal");

// lstat, so a dangling symbolic link also counts as present.
bool exists(const QByteArray& name) {
    struct stat info {};
    return ::lstat(name.constData(), &info) == 0;
}

}  // namespace

StagedFile::StagedFile(const QString& target, Replace replace)
    : m_target(target), m_replace(replace) {
    const QFileInfo info(target);
    m_targetName = QFile::encodeName(target);
    m_folderName = QFile::encodeName(info.path());
    // A path ending in a slash, such as "out/", has no file name and fails as ENOENT.
    if (target.isEmpty() || info.fileName().isEmpty()) fail(ENOENT);
    struct stat folder {};
    if (::stat(m_folderName.constData(), &folder) != 0) fail(errno);
    if (!S_ISDIR(folder.st_mode)) fail(ENOTDIR);
    struct stat existing {};
    // stat follows links, so a link to a folder fails as EISDIR; a missing target passes in both
    // modes.
    if (::stat(m_targetName.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) fail(EISDIR);
        if (replace == Replace::Refused) fail(EEXIST);
    }
    m_tempName = hiddenNameBeside(target);
    m_tempPath = QFile::decodeName(m_tempName);
}

// After commit or fail m_tempName is empty, so nothing is removed here.
StagedFile::~StagedFile() { discard(); }

QString StagedFile::temporaryPath() const { return QFile::decodeName(m_tempName); }

QString StagedFile::namingTarget(const QString& text) const {
    if (m_tempPath.isEmpty()) return text;
    QString named = text;
    // The full path goes first, then the bare file name, so a message naming only the file is
    // rewritten too.
    named.replace(m_tempPath, m_target);
    named.replace(QFileInfo(m_tempPath).fileName(), QFileInfo(m_target).fileName());
    return named;
}

void StagedFile::discard() {
    if (m_tempName.isEmpty()) return;
    ::unlink(m_tempName.constData());
    ::unlink((m_tempName + kJournal).constData());
    // Cleared so a second discard, or the destructor, unlinks nothing.
    m_tempName.clear();
}

// The temporary file goes before the throw, so no failure leaves it behind.
void StagedFile::fail(int error) {
    discard();
    throw FileError::fromErrno(m_target, error);
}

void StagedFile::commit() {
    // Discarded or already committed: there is nothing to commit.
    if (m_tempName.isEmpty()) fail(EBADF);
    // The engine left no journal of a finished file; one would mean it is not.
    if (exists(m_tempName + kJournal)) fail(EBUSY);
    const int fd =
        retryInterrupted([&] { return ::open(m_tempName.constData(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) fail(errno);
    struct stat older {};
    const bool replacing = ::stat(m_targetName.constData(), &older) == 0;
    // The mask keeps permission, setuid, setgid and sticky bits and drops the file type bits.
    if (replacing) ::fchmod(fd, older.st_mode & 07777);
    // errno is taken before close, which may overwrite it.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0) fail(synced);
    // A journal beside the target belongs to the older file, or to none.
    if (m_replace == Replace::Allowed || !replacing)
        ::unlink((m_targetName + kJournal).constData());
    // A nonzero result is taken as an errno value, and fail removes the temporary file.
    if (const int error = placeFile(m_tempName, m_targetName, m_replace)) fail(error);
    // The file now has the target's name, so the destructor must not unlink anything.
    m_tempName.clear();
    syncFolder(m_folderName);
}

}  // namespace files
