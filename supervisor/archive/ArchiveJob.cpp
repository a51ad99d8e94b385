/*
 * Lists the jobs still in INFO as one padded line each and, on the press, archives the chosen
 * ones. The jobs are kept beside their lines, so that each chosen row maps back to a job number.
 * After a successful archive, the restore menu item is enabled and the window closes.
 */
#include "supervisor/archive/ArchiveJob.h"

#include "platform/ui/Clock.h"
#include "supervisor/common/RemovalMessages.h"
#include "supervisor/jobs/JobTexts.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

ArchiveJob::ArchiveJob(OfficeHost& host, QWidget* parent)
    : RemovalList(
          {
              .objectName = "ArchiveJob",
              .caption = "Archive Job(s)",
              .widthTwips = 7800,
              .heightTwips = 3600,
              .workspace = "Archive",
              .action = "Archive",
              .headings = {{"Job #", 0}, {"Inventory ID", 13}, {"Description", 26}},
              .nothingListed = kNoJobRecords,
              .emptied = "All records in Job Information Database have been removed\r"
                         "Unable to Archive.",
              .arrangement = Arrangement::ButtonsBelow,
              // Archived jobs can be restored.
              .cautionFirst = false,
          },
          parent),
      m_host(host) {}

QStringList ArchiveJob::readLines(db::Database& database) {
    std::vector<LiveJob> jobs = readLiveJobs(database);
    QStringList lines;
    for (const LiveJob& job : jobs) lines << liveJobLine(job);
    // Stored only after every line is built, so m_jobs[row] matches the list's row, which
    // removeLines relies on.
    m_jobs = std::move(jobs);
    return lines;
}

void ArchiveJob::removeLines(db::Database& database, const QStringList&) {
    QStringList jobs;
    for (int row : chosenRows()) jobs << m_jobs[row].job;
    // ui::now() is called once, so every chosen job is passed the same archive time.
    archiveJobs(database, jobs, ui::now());
}

void ArchiveJob::removalFailed(const db::DbError& error) {
    reportUnable(error, QStringLiteral("archive"));
}

void ArchiveJob::removed() {
    // Once a job has been archived there is something to restore, so the restore item is enabled
    // before the window closes.
    m_host.setMenuItemEnabled(QStringLiteral("menJobADRRestore"), true);
    closeWindow();
}

}  // namespace supervisor
