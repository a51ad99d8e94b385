#pragma once

#include "supervisor/archive/ArchivedJobList.h"

namespace supervisor {

// "Delete Archived Job(s)" (DeleteJobArch): deletes the chosen archived jobs
// from the archive after the caution question, in one transaction, and
// stays open with its list filled again.
class DeleteJobArch : public ArchivedJobList {
public:
    explicit DeleteJobArch(OfficeHost& host, QWidget* parent = nullptr);

private:
    void press() override;
};

}  // namespace supervisor
