#include "platform/files/FileError.h"

#include <cstring>

namespace files {

FileError::FileError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
      m_path(path),
      m_reason(reason) {}

FileError FileError::fromErrno(const QString& path, int error) {
    return FileError(path, systemReason(error));
}

QString systemReason(int error) {
    char buffer[256];
    // The GNU strerror_r, which may return a static text instead of filling the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

}  // namespace files
