#pragma once

#include <vector>

#include "supervisor/archive/ArchiveList.h"
#include "supervisor/archive/JobArchive.h"

namespace supervisor {

// "Archive Job(s)" (ArchiveJob): moves the chosen jobs, with all their
// splits, out of INFO into the archive table of the current year, in one
// transaction of the window's workspace, and closes.
class ArchiveJob : public ArchiveList {
public:
    explicit ArchiveJob(OfficeHost& host, QWidget* parent = nullptr);

private:
    bool fill() override;
    QString emptyAtLoad() const override;
    QString emptiedOnRefill() const override;
    void press() override;

    std::vector<LiveJob> m_jobs;  // the list's jobs, line by line
};

}  // namespace supervisor
