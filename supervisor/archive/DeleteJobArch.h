#pragma once

#include "supervisor/archive/ArchivedJobList.h"

namespace supervisor {

class OfficeHost;

// "Delete Archived Job(s)" (DeleteJobArch): deletes the chosen archived jobs
// from the archive after the caution question, in one transaction, and
// stays open with its list filled again.
class DeleteJobArch : public ArchivedJobList {
public:
    explicit DeleteJobArch(OfficeHost& host, QWidget* parent = nullptr);

private:
    void removeLines(db::Database& database, const QStringList& chosen) override;
    void removalFailed(const db::DbError& error) override;
};

}  // namespace supervisor
