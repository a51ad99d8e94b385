#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;

namespace supervisor {

// "Job Costs Report" (CostsRep): asks for a job, from every job number in
// INFO once, in text order (a Null one as an empty entry), and prints its
// job cost report (JobCostRep) on the printer or the preview window.
class CostsRep : public ReportDialog {
    Q_OBJECT

public:
    explicit CostsRep(OfficeHost& host);

    // Reads the job numbers; with none the dialog says "No punches exist"
    // once shown and closes.
    void load() override;

private:
    Run reportToPrint() override;

    QComboBox* m_cmbJob;
};

}  // namespace supervisor
