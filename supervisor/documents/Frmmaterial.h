#pragma once

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace supervisor {

// "Bill of Materials Report" (frmmaterial): a job number or inventory id and
// the total order, printed to the printer or the screen (BillOfMaterialsRep).
class Frmmaterial : public ReportDialog {
    Q_OBJECT

public:
    explicit Frmmaterial(OfficeHost& host);

    // Reads the job numbers into cmbJob (saying so when there is none; the
    // dialog opens all the same).
    void load() override;

private:
    Run reportToPrint() override;

    QRadioButton* m_optJob;
    QComboBox* m_cmbJob;
    QLineEdit* m_txtTotal;
};

}  // namespace supervisor
