#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace supervisor {

// "Job Steps Report" (JobSteps): a job number, or an inventory id standing
// for its first job, whether to break the steps down by employee, and the
// printer or the preview ("Print to Form"); Print runs the job steps report
// (JobStepsRep). Unlike the other report dialogs it is modeless, a window of
// its own, closed by "Close".
//
// Exactly one of the two boxes is enabled: the one of the chosen option. Both
// list their values once each, in text order, and take typed text too, which
// reaches the report as it stands.
class JobSteps : public ReportDialog {
    Q_OBJECT

public:
    explicit JobSteps(OfficeHost& host);

    // Lists the job numbers and the inventory ids. Without jobs it says so
    // and opens on the inventory choice; without inventory ids it has
    // nothing to show and is not shown (ui::unlessNothingToShow). Throws
    // db::DbError.
    void load() override;
    // The user starts in the box of the chosen option.
    void activate() override;

private:
    Run reportToPrint() override;
    void on_OptJob_toggled(bool chosen);

    QRadioButton* m_optJob;
    QComboBox* m_cmbJob;
    QRadioButton* m_optInv;
    QComboBox* m_cmbInv;
    QCheckBox* m_chkDetail;
};

}  // namespace supervisor
