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

// A split of the job held by another user when an edit begins or resumes.
inline const QString kRecordLocked = QStringLiteral(
    "A Record for this job number is being edited by another user.\rPlease try again later.");

// The shown split, or its whole job, deleted by another program.
inline const QString kRecordDeleted = QStringLiteral("This record was deleted by another user.");

// The shown job renumbered by another program; %1 is its new number.
inline const QString kJobRenumbered =
    QStringLiteral("This job was renumbered to %1 by another user.");

// A job editor's save that failed and was rolled back.
inline const QString kSaveFailed =
    QStringLiteral("Unable to update record.  Please try again later.");

}  // namespace supervisor
