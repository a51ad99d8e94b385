#include "supervisor/archive/DeleteJobArch.h"

#include "platform/db/DbError.h"
#include "supervisor/common/RemovalMessages.h"

namespace supervisor {

DeleteJobArch::DeleteJobArch(OfficeHost& host, QWidget* parent)
    : ArchivedJobList(host, "DeleteJobArch", "Delete Archived Job(s)", "Delete", parent) {}

void DeleteJobArch::press() {
    setEnabled(false);
    if (!askCaution()) {
        setEnabled(true);
        return;
    }
    try {
        deleteArchivedJobs(database(), archiveTable(), chosenJobs());
    } catch (const db::DbError& error) {
        setEnabled(true);
        reportUnable(error, QStringLiteral("delete"));
        return;
    }
    setEnabled(true);
    refill();
}

}  // namespace supervisor
