/*
 * Sets up the shared punch range window to delete punches over a range picked from two date lists.
 * It adds no entry checks of its own.
 */
#include "supervisor/archive/DeletePunch.h"

namespace supervisor {

DeletePunch::DeletePunch(OfficeHost& host, QWidget* parent)
    : PunchRangeWindow(host,
                       {"DeletePunch", "Delete Punches", "Delete", Entry::DateLists, "cmbStart",
                        "cmbEnd", PunchArchiveRun::Delete},
                       parent) {}

}  // namespace supervisor
