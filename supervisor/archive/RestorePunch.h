#pragma once

#include "supervisor/archive/PunchRangeWindow.h"

namespace supervisor {

// "Restore Punches" (RestorePunch): moves the archived punches of a range back
// into PUNCHES; a year without a table restores nothing.
class RestorePunch : public PunchRangeWindow {
    Q_OBJECT

public:
    explicit RestorePunch(OfficeHost& host, QWidget* parent = nullptr);
};

}  // namespace supervisor
