#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;

namespace supervisor {

class WeekDateBox;

// "Detailed Hours Report" (DetailHrs): asks for the week and for one
// employee or "ALL", and prints the employee hours detail
// (DetailHoursRep) on the printer or the preview window. Its list holds
// every employee with an id, by name, each entry the name padded to 70
// characters and the id.
class DetailHrs : public ReportDialog {
    Q_OBJECT

public:
    explicit DetailHrs(OfficeHost& host);

    // Reads the employees; with none the dialog says so once shown and
    // closes.
    void load() override;

private:
    Run reportToPrint() override;

    WeekDateBox* m_week;
    QComboBox* m_cmbEmp;
};

// The width of the name in an entry of the dialog's employee list.
inline constexpr int kDetailNameWidth = 70;

}  // namespace supervisor
