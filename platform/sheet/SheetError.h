#pragma once

#include <stdexcept>

#include <QString>

namespace sheet {

// A cell or sheet the file format cannot hold, or a file that could not be
// assembled. The message names the row and column as a spreadsheet shows them
// (counted from 1).
class SheetError : public std::runtime_error {
public:
    enum class Kind {
        SheetName,   // empty, over 31 characters, or a character a sheet name may not hold
        Row,         // outside rows 1 to 65,536
        Column,      // outside columns 1 to 256
        TextLength,  // over 255 UTF-16 units
        Value,       // a number that is not finite, a date that is not valid
        Container,   // the compound file could not be built
    };

    SheetError(Kind kind, const QString& message);

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

}  // namespace sheet
