#pragma once

#include <QString>

// Messages that several job windows show in the same words.
namespace supervisor {

// A job window opened on a file without jobs.
inline const QString kNoJobRecords = QStringLiteral(
    "No Job Information records exist in the database\r"
    "Select Enter New Job from the Job Information menu to create a job.");

// A job list rebuilt after every job was removed.
inline const QString kAllRecordsDeleted = QStringLiteral(
    "All records have been deleted! Select Enter New Job from the Job Information menu to "
    "create a new record.");

}  // namespace supervisor
