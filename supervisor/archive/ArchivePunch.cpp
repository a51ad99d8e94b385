/*
 * Sets up the shared punch range window to archive punches over a range picked from two date
 * lists. It runs only when both dates are filled.
 */
#include "supervisor/archive/ArchivePunch.h"

#include "shared-windows/FieldChecks.h"

namespace supervisor {

ArchivePunch::ArchivePunch(OfficeHost& host, QWidget* parent)
    : PunchRangeWindow(host,
                       {"ArchivePunch", "Archive Punches", "Archive", Entry::DateLists, "cmbStart",
                        "cmbEnd", PunchArchiveRun::Archive},
                       parent) {}

bool ArchivePunch::checkEntries() {
    // The start date is checked first, so an empty start is reported without checking the end.
    return !isFieldEmpty(fromBox(), "Start Date") && !isFieldEmpty(toBox(), "End Date");
}

}  // namespace supervisor
