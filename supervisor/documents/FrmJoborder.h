#pragma once

#include "supervisor/documents/BillDocumentDialog.h"

namespace supervisor {

// "Project Order Report" (frmJoborder): the project order on the printer or the
// preview. Its lists open enabled, and stay so when there is no job.
class FrmJoborder : public BillDocumentDialog {
    Q_OBJECT

public:
    explicit FrmJoborder(OfficeHost& host);

protected:
    Run documents() override;
};

}  // namespace supervisor
