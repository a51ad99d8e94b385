#pragma once

#include <functional>

#include <QString>

#include "platform/settings/IniDocument.h"

namespace settings {

// One settings file on disk. Nothing is cached: every call opens the file.
//
// Readers take no lock: a writer replaces the file by rename, so a reader
// sees either the old or the new file whole. Writers serialise on an
// exclusive lock of "<file>.lock" beside the file, held from reading the
// file to renaming the new one, so that concurrent writers lose no update.
class IniFile {
public:
    enum class ReadStatus {
        Ok,          // the document was read
        Missing,     // no such file: an empty document
        Unreadable,  // it exists but cannot be read (permission, a folder, I/O)
        NotText,     // a NUL byte or invalid UTF-8
    };

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The document, or an empty one when the status is not Ok.
    ReadStatus read(IniDocument& out) const;

    // Read-modify-write under the lock. `edit` returns false to give up
    // without writing. The new text is written to a temporary file in the
    // same folder, flushed to disk and renamed over the file; a document
    // left empty removes the file instead.
    //
    // A file that cannot be read, or that is read-only, makes the update
    // fail and stays untouched. A file that is not text is moved aside to
    // "<file>.damaged" (replacing an older one) and the edit starts from an
    // empty document, so that a deliberate save makes the store usable again
    // without destroying what was there.
    bool update(const std::function<bool(IniDocument&)>& edit);

private:
    QString m_path;
};

}  // namespace settings
