#pragma once

#include "station/views/JobList.h"

namespace cutting {

// "Select Job" of Cutting History: a double-click opens CutHis.
class CutList : public station::JobList {
    Q_OBJECT
public:
    explicit CutList(QWidget* parent = nullptr);
};

}  // namespace cutting
