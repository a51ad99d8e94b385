#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;

namespace supervisor {

// "Tasks Report" (Tasksform): asks for a job, or all, and prints the task
// history report (TaskHistoryRep) on the printer chosen in the print dialog.
// It lists "ALL JOBS", then every job number of PUNCHES; with none it says
// "No punches exist" and closes.
class Tasksform : public ReportDialog {
    Q_OBJECT

public:
    explicit Tasksform(OfficeHost& host);

    void load() override;

private:
    Run reportToPrint() override;

    QComboBox* m_cmbJob;
};

}  // namespace supervisor
