/*
 * Sets up the shared range window for the Restore press, with plain text boxes named txtstart and
 * txtend.
 */
#include "supervisor/archive/RestorePunch.h"

namespace supervisor {

RestorePunch::RestorePunch(OfficeHost& host, QWidget* parent)
    : PunchRangeWindow(host,
                       {"RestorePunch", "Restore Punches", "Restore", Entry::TextBoxes, "txtstart",
                        "txtend", PunchArchiveRun::Restore},
                       parent) {}

}  // namespace supervisor
