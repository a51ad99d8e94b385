#pragma once

#include <QString>

#include "station/views/GridWindow.h"

namespace cutting {

// "Cutting History -" and the job number: every material-use record of the
// job, newest first.
class CutHis : public station::GridWindow {
    Q_OBJECT
public:
    explicit CutHis(station::StationHost& host, QWidget* parent = nullptr);

    QString job;  // the job number shown

    void load() override;
};

}  // namespace cutting
