#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "supervisor/archive/ArchiveTable.h"
#include "supervisor/archive/JobArchive.h"
#include "supervisor/common/RemovalList.h"

namespace supervisor {

// The list of the archived jobs of one job archive table, one line per job
// number and archive time, for restoring and deleting them. A table found
// empty is dropped; a table that is missing, or a `table` that is no job
// archive name, counts as an empty archive and reaches no SQL.
class ArchivedJobList : public RemovalList {
public:
    // The year chooser's table, "info" followed by the year; set before load().
    QString table;

protected:
    ArchivedJobList(const char* objectName, const char* caption, const char* action,
                    bool cautionFirst, QWidget* parent);

    bool opensOn() override;
    QStringList readLines(db::Database& database) override;

    // The chosen archived jobs, top to bottom.
    std::vector<ArchivedJob> chosenJobs() const;
    const ArchiveTable& archiveTable() const { return *m_table; }

private:
    std::optional<ArchiveTable> m_table;
    std::vector<ArchivedJob> m_jobs;  // the list's archived jobs, line by line
};

}  // namespace supervisor
