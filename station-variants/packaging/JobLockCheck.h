#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

namespace packaging {

// Whether a job's rows can be edited now: its first split (lowest FPRI) and
// the inventory row of that split's item. Each row is locked and released
// at once, in a workspace of its own on the database file, so that a lock
// held by the supervisor program (or any other workspace) shows.
class JobLockCheck {
public:
    JobLockCheck();
    ~JobLockCheck();
    JobLockCheck(const JobLockCheck&) = delete;
    JobLockCheck& operator=(const JobLockCheck&) = delete;

    // False only while another user holds one of the rows; true when both
    // could be locked, do not exist, or could not be tested for another
    // reason (then the save reports that reason).
    bool rowsFree(const QString& job);

private:
    db::Workspace m_workspace;
    db::Database m_db;
};

}  // namespace packaging
