#pragma once

#include <QString>

namespace supervisor {

// The punch archive windows' words beside the archive's shared ones
// (supervisor/common/RemovalMessages.h). A To date before the From date: refused before
// anything starts.
inline const QString kReversedDateRange =
    QStringLiteral("The From date must not be later than the To date.");

// The press of every punch archive window, restore and delete included,
// fails as an archive does.
inline const QString kPunchArchiveVerb = QStringLiteral("archive");

}  // namespace supervisor
