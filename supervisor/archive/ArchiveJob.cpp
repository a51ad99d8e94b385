#include "supervisor/archive/ArchiveJob.h"

#include "platform/db/DbError.h"
#include "platform/ui/Clock.h"
#include "supervisor/common/RemovalMessages.h"
#include "supervisor/main/JobTexts.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

ArchiveJob::ArchiveJob(OfficeHost& host, QWidget* parent)
    : ArchiveList(host,
                  {"ArchiveJob",
                   "Archive Job(s)",
                   "Archive",
                   {{"Job #", 13}, {"Inventory ID", 13}, {"Description", 0}},
                   7800,
                   3600},
                  parent) {}

bool ArchiveJob::fill() {
    std::vector<LiveJob> jobs = readLiveJobs(database());
    QStringList lines;
    for (const LiveJob& job : jobs) lines << liveJobLine(job);
    m_jobs = std::move(jobs);
    setLines(lines);
    return !m_jobs.empty();
}

QString ArchiveJob::emptyAtLoad() const { return kNoJobRecords; }

QString ArchiveJob::emptiedOnRefill() const {
    return QStringLiteral(
        "All records in Job Information Database have been removed\r"
        "Unable to Archive.");
}

void ArchiveJob::press() {
    QStringList jobs;
    for (int row : selectedRows()) jobs << m_jobs[row].job;
    setEnabled(false);
    try {
        archiveJobs(database(), jobs, ui::now());
    } catch (const db::DbError& error) {
        // Rolled back: every row is where it was.
        setEnabled(true);
        reportUnable(error, QStringLiteral("archive"));
        return;
    }
    m_host.setMenuItemEnabled(QStringLiteral("menJobADRRestore"), true);
    closeWindow();
}

}  // namespace supervisor
