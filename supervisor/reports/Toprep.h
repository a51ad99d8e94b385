#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QLineEdit;
class QRadioButton;

namespace supervisor {

// "Record Breaker Report" (Toprep): asks for a start date, an end date and
// a number of jobs, Top or Bottom, and prints the record breaker report
// (RecordBreakerRep) on the printer or the preview window ("Print to
// Form"). Its boxes open empty; at Print each is checked in turn, and a
// refused one keeps the dialog open with its contents. Centred on the
// screen.
class Toprep : public ReportDialog {
    Q_OBJECT

public:
    explicit Toprep(OfficeHost& host);

private:
    Run reportToPrint() override;

    QLineEdit* m_txtStart;
    QLineEdit* m_txtEnd;
    QLineEdit* m_txtNum;
    QRadioButton* m_optTop;
};

}  // namespace supervisor
