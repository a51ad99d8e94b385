#pragma once

#include <stdexcept>

#include <QString>

namespace files {

// A file that could not be written, with the system's reason in its own words
// ("Permission denied", "No space left on device", "Is a directory").
class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& reason);
    // Builds the reason from an errno value.
    static FileError fromErrno(const QString& path, int error);

    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// The system's text for an errno value.
QString systemReason(int error);

}  // namespace files
