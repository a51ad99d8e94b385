#include "supervisor/archive/DeleteJobArch.h"

#include "supervisor/common/RemovalMessages.h"

namespace supervisor {

// The main window's registry makes every archive window with its host.
DeleteJobArch::DeleteJobArch(OfficeHost&, QWidget* parent)
    : ArchivedJobList("DeleteJobArch", "Delete Archived Job(s)", "Delete", true, parent) {}

void DeleteJobArch::removeLines(db::Database& database, const QStringList&) {
    deleteArchivedJobs(database, archiveTable(), chosenJobs());
}

void DeleteJobArch::removalFailed(const db::DbError& error) {
    reportUnable(error, QStringLiteral("delete"));
}

}  // namespace supervisor
