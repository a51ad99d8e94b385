/*
 * Base of the lists that restore or delete archived jobs. It parses table as a job archive name,
 * reads that table's archived jobs into lines under four headings, and keeps the jobs row by row.
 * chosenJobs() uses them to map the selection back to jobs. Both the nothing-listed and the
 * emptied message are the empty-archive text.
 */
#include "supervisor/archive/ArchivedJobList.h"

#include "core/ProcessValues.h"
#include "supervisor/archive/ArchiveMessages.h"
#include "supervisor/archive/ArchiveTables.h"

namespace supervisor {

ArchivedJobList::ArchivedJobList(const char* objectName, const char* caption, const char* action,
                                 bool cautionFirst, QWidget* parent)
    : RemovalList(
          {
              .objectName = objectName,
              .caption = caption,
              .widthTwips = 10800,
              .heightTwips = 3600,
              .workspace = "Archive",
              .action = action,
              .headings = {{"Date / Time Archived", 0},
                           {"Job #", 25},
                           {"Inventory ID", 38},
                           {"Description", 51}},
              .nothingListed = kNoArchiveRecords,
              .emptied = kNoArchiveRecords,
              .arrangement = Arrangement::ButtonsBelow,
              .cautionFirst = cautionFirst,
          },
          parent) {}

bool ArchivedJobList::opensOn() {
    m_table = ArchiveTable::fromChooserTable(table);
    // A name that does not parse, or a table that the main database cannot find in any letter
    // case, keeps the window from opening before any SQL is built.
    return m_table && hasArchiveTable(mainDb, *m_table);
}

QStringList ArchivedJobList::readLines(db::Database& database) {
    std::vector<ArchivedJob> jobs = readArchivedJobs(database, *m_table);
    QStringList lines;
    for (const ArchivedJob& job : jobs) lines << archivedJobLine(job);
    m_jobs = std::move(jobs);
    // A table found without rows is dropped during the read. A drop that fails is left for a later
    // read.
    if (m_jobs.empty()) dropArchiveTableIfEmpty(database, *m_table);
    return lines;
}

std::vector<ArchivedJob> ArchivedJobList::chosenJobs() const {
    std::vector<ArchivedJob> jobs;
    // The jobs are copied, so the result stays valid when a refill replaces m_jobs.
    for (int row : chosenRows()) jobs.push_back(m_jobs[row]);
    return jobs;
}

}  // namespace supervisor
