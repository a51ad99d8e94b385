/*
 * Sets up the punch range window to delete archived punches over a range typed into two text
 * boxes.
 */
#include "supervisor/archive/DeletePunchArch.h"

namespace supervisor {

DeletePunchArch::DeletePunchArch(OfficeHost& host, QWidget* parent)
    : PunchRangeWindow(host,
                       {"DeletePunchArch", "Delete Archived Punches", "Delete", Entry::TextBoxes,
                        "txtStart", "txtEnd", PunchArchiveRun::DeleteArchived},
                       parent) {}

// Runs only after the deletion has committed, so the drop sees the tables as the deletion left
// them.
void DeletePunchArch::afterCommit() { dropEmptyPunchArchives(database()); }

}  // namespace supervisor
