#pragma once

#include "supervisor/documents/BillDocumentDialog.h"

namespace supervisor {

// "Cut Sheet" (frmCutSheet): the cut sheet on the printer or the preview.
class FrmCutSheet : public BillDocumentDialog {
    Q_OBJECT

public:
    explicit FrmCutSheet(OfficeHost& host);

protected:
    Run documents() override;
};

}  // namespace supervisor
