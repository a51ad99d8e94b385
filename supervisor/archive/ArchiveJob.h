#pragma once

#include <vector>

#include "supervisor/archive/JobArchive.h"
#include "supervisor/common/RemovalList.h"

namespace supervisor {

class OfficeHost;

// "Archive Job(s)" (ArchiveJob): moves the chosen jobs, with all their
// splits, out of INFO into the archive table of the current year, in one
// transaction of the window's workspace, and closes.
class ArchiveJob : public RemovalList {
public:
    explicit ArchiveJob(OfficeHost& host, QWidget* parent = nullptr);

private:
    QStringList readLines(db::Database& database) override;
    void removeLines(db::Database& database, const QStringList& chosen) override;
    void removalFailed(const db::DbError& error) override;
    void removed() override;

    OfficeHost& m_host;
    std::vector<LiveJob> m_jobs;  // the list's jobs, line by line
};

}  // namespace supervisor
