#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QRadioButton;

namespace supervisor {

class WeekDateBox;

// "Items Completed Report" (WeeklyCompleted): asks for the week and the
// grouping and prints the units completed summary (CompletedRep) on the
// printer or the preview window.
class WeeklyCompleted : public ReportDialog {
    Q_OBJECT

public:
    explicit WeeklyCompleted(OfficeHost& host);

private:
    Run reportToPrint() override;

    WeekDateBox* m_week;
    QRadioButton* m_optGroup;
    QRadioButton* m_optGroup2;
};

}  // namespace supervisor
