#pragma once

#include "supervisor/archive/PunchRangeWindow.h"

namespace supervisor {

// "Delete Archived Punches" (DeletePunchArch): deletes the archived punches of
// a range, without asking, then drops every punch archive table left empty.
class DeletePunchArch : public PunchRangeWindow {
    Q_OBJECT

public:
    explicit DeletePunchArch(OfficeHost& host, QWidget* parent = nullptr);

protected:
    void afterCommit() override;
};

}  // namespace supervisor
