#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace supervisor {

// "Priority Report" (frmPriorityRep): sorts the open splits by priority
// (the priority summary, PriorityRep, with its order of priority and pay
// group, detail and grouping) or by job number or inventory id (the sorted
// summary, PrioritySortedRep, which has no such choices), on the printer or
// the preview window.
//
// The choices of the priority summary are enabled only while "Priority" is
// chosen; "Order:  Group then Pri" always groups (its "Group by Pay Group"
// is checked and disabled, until "Order:  Pri then Group" or "Priority" is
// clicked again).
class FrmPriorityRep : public ReportDialog {
    Q_OBJECT

public:
    explicit FrmPriorityRep(OfficeHost& host);

private:
    Run reportToPrint() override;

    void on_OptPri_clicked();
    void on_OptJob_clicked();
    void on_OptInv_clicked();
    void on_OptPTG_clicked();
    void on_OptGTP_clicked();
    // The choices of the priority summary, and their frame.
    void enablePriorityChoices(bool enabled);

    QRadioButton* m_optPri;
    QRadioButton* m_optJob;
    QRadioButton* m_optInv;
    QGroupBox* m_frame2;
    QRadioButton* m_optPTG;
    QRadioButton* m_optGTP;
    QCheckBox* m_chkDetail;
    QCheckBox* m_chkGroup;
};

}  // namespace supervisor
