#pragma once

#include <QString>

#include "supervisor/archive/PunchArchiveRuns.h"

namespace supervisor {

// The punch archive windows' words beside the archive's shared ones
// (supervisor/common/RemovalMessages.h). A To date before the From date: refused before
// anything starts.
inline const QString kReversedDateRange =
    QStringLiteral("The From date must not be later than the To date.");

// The press of every punch archive window, restore and delete included,
// fails as an archive does.
inline const QString kPunchArchiveVerb = QStringLiteral("archive");

// What a press did to the punches it got through before it failed: "Punches
// up to <day> were archived."
inline QString punchArchiveDone(PunchArchiveRun run) {
    switch (run) {
        case PunchArchiveRun::Restore:
            return QStringLiteral("restored");
        case PunchArchiveRun::Delete:
        case PunchArchiveRun::DeleteArchived:
            return QStringLiteral("deleted");
        case PunchArchiveRun::Archive:
            break;
    }
    return QStringLiteral("archived");
}

}  // namespace supervisor
