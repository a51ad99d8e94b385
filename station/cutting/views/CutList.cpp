#include "station/cutting/views/CutList.h"

namespace cutting {

// The job chooser named "CutList"; openCuttingHistory pairs it with CutHis.
CutList::CutList(QWidget* parent) : JobList("CutList", parent) {}

}  // namespace cutting
