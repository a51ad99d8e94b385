#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/files/FilePlacement.h"

namespace files {

// A new file written beside its target that takes the target's place only once
// all of it is on disk. Until commit() the target stays as it was; a failure,
// or an object destroyed without commit(), removes the temporary file. A
// process killed while writing leaves the target as it was, and the hidden
// temporary file ".<name>.<six letters>" beside it.
//
// Every failure throws FileError with the target's path as given and the
// system's reason.
class ReplacingFile {
public:
    // Creates the temporary file in the target's folder. A target that is a
    // folder or a file the user may not write fails here, creating nothing;
    // so does any target that exists when replacing is refused.
    explicit ReplacingFile(const QString& target, Replace replace = Replace::Allowed);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(QByteArrayView bytes);
    // Puts the file on disk and renames it over the target (refused: fails
    // with "File exists" when something took the name meanwhile). The new
    // file keeps the permission bits of the one it replaces.
    void commit();

    const QString& target() const { return m_target; }

private:
    [[noreturn]] void fail(int error);
    void discard();

    QString m_target;
    Replace m_replace;
    QByteArray m_targetName;
    QByteArray m_folderName;
    QByteArray m_tempName;
    int m_fd = -1;
};

// Writes `contents` as the whole new content of `target` through a
// ReplacingFile.
void replaceFile(const QString& target, QByteArrayView contents);

}  // namespace files
