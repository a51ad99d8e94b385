#pragma once

#include <QString>

#include "station/views/GridWindow.h"

namespace cutting {

// "Cutting Information-" and the job number: the materials of the job's
// inventory item, with the inches of those priced by the inch.
class CutInfo : public station::GridWindow {
    Q_OBJECT
public:
    explicit CutInfo(station::StationHost& host, QWidget* parent = nullptr);

    QString job;  // the job number shown

    void load() override;
};

}  // namespace cutting
