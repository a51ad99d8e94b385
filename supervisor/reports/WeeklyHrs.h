#pragma once

#include "supervisor/reporting/ReportDialog.h"

namespace supervisor {

class WeekDateBox;

// "Weekly Hours Report" (WeeklyHrs): asks for the week and prints the
// employee hours summary for it (WeeklyHoursRep) on the printer or the
// preview window.
class WeeklyHrs : public ReportDialog {
    Q_OBJECT

public:
    explicit WeeklyHrs(OfficeHost& host);

private:
    Run reportToPrint() override;

    WeekDateBox* m_week;
};

}  // namespace supervisor
