#pragma once

#include <QString>

namespace supervisor {

// An archive table that is missing or empty when a window opens on it.
inline const QString kNoArchiveRecords = QStringLiteral("No records exist in archive");

}  // namespace supervisor
