#include "platform/sheet/SheetError.h"

namespace sheet {

// what() gives the message as UTF-8 through toStdString.
SheetError::SheetError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}

}  // namespace sheet
