#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;

namespace supervisor {

// The three one-job report dialogs, built alike.
enum class OneJobReport {
    CutHistory,  // "Job Cutting History Report": CutHistoryRep, modal
    JobPrint,    // "Job Information Report": JobInfoRep, modal
    JobSpecs,    // "Job Specification Report": JobSpecRep, modeless
};

// A one-job report dialog (CutHistory, JobPrint, JobSpecs): the job numbers
// to choose from (cmbJob, each once in text order, the first chosen) and the
// report dialog's printer or screen. With no job number to list, it says so
// when it is first shown and closes. JobSpecs is modeless, a window of its
// own that the registry brings to the front, its list as it was, when it is
// asked for again.
class OneJobDialog : public ReportDialog {
    Q_OBJECT

public:
    OneJobDialog(OfficeHost& host, OneJobReport report);

    // Reads the job numbers.
    void load() override;

private:
    Run reportToPrint() override;

    OneJobReport m_report;
    QComboBox* m_cmbJob;
};

}  // namespace supervisor
