#include "station/cutting/views/MatList.h"

namespace cutting {

// The job chooser named "MatList"; openMaterialInformation pairs it with CutInfo.
MatList::MatList(QWidget* parent) : JobList("MatList", parent) {}

}  // namespace cutting
