#pragma once

#include <stdexcept>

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

}  // namespace print
