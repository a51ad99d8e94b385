#pragma once

#include "station/views/JobList.h"

namespace cutting {

// "Select Job" of Material Information: a double-click opens CutInfo.
class MatList : public station::JobList {
    Q_OBJECT
public:
    explicit MatList(QWidget* parent = nullptr);
};

}  // namespace cutting
