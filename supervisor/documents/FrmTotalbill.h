#pragma once

#include "supervisor/documents/BillDocumentDialog.h"

namespace supervisor {

// "Total Bill of Materials Report" (frmTotalbill): the complete bill of
// materials on the printer only (printCompleteBill), for the total order of
// txtTotal. By inventory id it first asks whether to go on without the
// specification sheet. Modal from the menu; new job entry shows it modeless
// and empty.
class FrmTotalbill : public BillDocumentDialog {
    Q_OBJECT

public:
    explicit FrmTotalbill(OfficeHost& host);

protected:
    bool mayPrint() override;
    Run documents() override;
};

}  // namespace supervisor
