#pragma once

#include <QString>

namespace supervisor {

// What the four punch archive windows say when a press fails, whatever the
// cause: it was rolled back and nothing changed.
inline const QString kUnableToArchiveRecords = QStringLiteral(
    "Unable to archive records.\r"
    "  -One or more may be in use or were deleted by another user.\r"
    "  -Too many records were selected to archive at one time.\r"
    "Please try again later or select fewer records.");

// A To date before the From date: refused before anything starts.
inline const QString kReversedDateRange =
    QStringLiteral("The From date must not be later than the To date.");

}  // namespace supervisor
