#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;
class QLineEdit;

namespace supervisor {

// "Monthly Manufacturing Report" (MonthlySum): asks for a month and a year,
// opening on those of today, and prints the manufacturing report from the
// 1st of the month to its last day (ManufacturingRep) on the printer or the
// preview window. The year box takes digits only, at most four; a year of
// fewer, or a month no report can reach (periodInReach: December 9999), is
// refused at Print with "Invalid Date!".
class MonthlySum : public ReportDialog {
    Q_OBJECT

public:
    explicit MonthlySum(OfficeHost& host);

private:
    Run reportToPrint() override;

    QComboBox* m_cmbMonth;
    QLineEdit* m_txtDate;
};

}  // namespace supervisor
