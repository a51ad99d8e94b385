#pragma once

#include "supervisor/archive/PunchRangeWindow.h"

namespace supervisor {

// "Delete Punches" (DeletePunch): deletes every cleared punch of a range from
// PUNCHES, without asking; open punches stay.
class DeletePunch : public PunchRangeWindow {
    Q_OBJECT

public:
    explicit DeletePunch(OfficeHost& host, QWidget* parent = nullptr);
};

}  // namespace supervisor
