#pragma once

#include <functional>

#include <QByteArrayView>

namespace sheet {

// Builds an OLE2 compound file holding one stream and hands its bytes to
// `write`. Throws SheetError (Container) when the file cannot be built; what
// `write` throws passes through.
void writeCompoundFile(const char* streamName, QByteArrayView stream,
                       const std::function<void(QByteArrayView)>& write);

}  // namespace sheet
