#pragma once

#include "supervisor/documents/BillDocumentDialog.h"

namespace supervisor {

// "Strip Cut Sheet" (frmStripCut): the strip cut sheet on the printer or the
// preview, with the customer and user description only.
class FrmStripCut : public BillDocumentDialog {
    Q_OBJECT

public:
    explicit FrmStripCut(OfficeHost& host);

protected:
    Run documents() override;
};

}  // namespace supervisor
