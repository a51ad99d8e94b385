#pragma once

#include "supervisor/archive/PunchRangeWindow.h"

namespace supervisor {

// "Archive Punches" (ArchivePunch): moves the cleared punches of a range whose
// job is no longer in INFO into the yearly tables PUNCHyyyy.
class ArchivePunch : public PunchRangeWindow {
    Q_OBJECT

public:
    explicit ArchivePunch(OfficeHost& host, QWidget* parent = nullptr);

protected:
    bool checkEntries() override;
};

}  // namespace supervisor
