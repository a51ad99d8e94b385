#pragma once

#include <stdexcept>

#include <QDir>
#include <QString>

namespace print {

// A document that could not be written or printed. The description says
// what failed and why, ready for the user.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}

    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// A file that could not be written, and why.
inline PrintError fileNotWritten(const QString& fileName, const QString& reason) {
    return PrintError(QStringLiteral("The file \"%1\" could not be written: %2")
                          .arg(QDir::toNativeSeparators(fileName), reason));
}

}  // namespace print
