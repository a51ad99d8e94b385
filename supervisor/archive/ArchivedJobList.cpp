#include "supervisor/archive/ArchivedJobList.h"

#include "core/ProcessValues.h"
#include "supervisor/archive/ArchiveMessages.h"
#include "supervisor/archive/ArchiveTables.h"

namespace supervisor {

ArchivedJobList::ArchivedJobList(OfficeHost& host, const char* objectName, const char* caption,
                                 const char* action, QWidget* parent)
    : ArchiveList(
          host,
          {objectName,
           caption,
           action,
           {{"Date / Time Archived", 25}, {"Job #", 13}, {"Inventory ID", 13}, {"Description", 0}},
           10800,
           3600},
          parent) {}

bool ArchivedJobList::opensOn() {
    m_table = ArchiveTable::fromChooserTable(table);
    return m_table && hasArchiveTable(mainDb, *m_table);
}

bool ArchivedJobList::fill() {
    std::vector<ArchivedJob> jobs = readArchivedJobs(database(), *m_table);
    QStringList lines;
    for (const ArchivedJob& job : jobs) lines << archivedJobLine(job);
    m_jobs = std::move(jobs);
    setLines(lines);
    if (m_jobs.empty()) dropArchiveTableIfEmpty(database(), *m_table);
    return !m_jobs.empty();
}

QString ArchivedJobList::emptyAtLoad() const { return kNoArchiveRecords; }

QString ArchivedJobList::emptiedOnRefill() const { return kNoArchiveRecords; }

std::vector<ArchivedJob> ArchivedJobList::chosenJobs() const {
    std::vector<ArchivedJob> jobs;
    for (int row : selectedRows()) jobs.push_back(m_jobs[row]);
    return jobs;
}

}  // namespace supervisor
