#pragma once

#include <QByteArray>
#include <QString>

#include "platform/files/FilePlacement.h"

namespace files {

// A new file that another writer (the database engine) builds under a
// hidden temporary name in the target's folder, and that takes the target's
// name only once it is complete. Until commit() the target stays as it was;
// a failure, or an object destroyed without commit(), removes the temporary
// file and the journal the engine may have left beside it. A process killed
// meanwhile leaves the target as it was, and the hidden file behind.
//
// Every failure throws FileError with the target's path as given and the
// system's reason.
class StagedFile {
public:
    // Chooses the temporary name; creates nothing. A target in a folder that
    // does not exist, or one that is a folder, fails here; so does any
    // target that exists when replacing is refused.
    StagedFile(const QString& target, Replace replace);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Where the writer builds the file; its name never ends in the target's
    // extension, so no list of such files shows it.
    QString temporaryPath() const;
    const QString& target() const { return m_target; }
    // A text about the file (the writer's message) with the temporary
    // file's path, or its name, as the target's: what the user is told
    // names the file the user chose. Also after the file was discarded.
    QString namingTarget(const QString& text) const;

    // Puts the complete file on disk and renames it to the target (refused:
    // fails with "File exists" when something took the name meanwhile). A
    // journal left beside an older database file of the target's name goes
    // first, since the engine would play it back into the new file. The new
    // file keeps the permission bits of the one it replaces.
    void commit();
    // Removes the temporary file now.
    void discard();

private:
    [[noreturn]] void fail(int error);

    QString m_target;
    Replace m_replace;
    QByteArray m_targetName;
    QByteArray m_folderName;
    QByteArray m_tempName;
    QString m_tempPath;  // kept when the file is discarded, for namingTarget
};

}  // namespace files
