#pragma once

#include "supervisor/reporting/ReportDialog.h"

namespace supervisor {

class WeekDateBox;

// "Weekly Manufacturing Report" (WeeklySum): asks for the week and prints
// the manufacturing report of its seven days (ManufacturingRep) on the
// printer or the preview window.
class WeeklySum : public ReportDialog {
    Q_OBJECT

public:
    explicit WeeklySum(OfficeHost& host);

private:
    Run reportToPrint() override;

    WeekDateBox* m_week;
};

}  // namespace supervisor
