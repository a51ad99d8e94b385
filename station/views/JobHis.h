#pragma once

#include <QString>

#include "station/views/PunchHistory.h"

namespace station {

// "Job History -" and the job number: every punch on the job.
class JobHis : public PunchHistory {
    Q_OBJECT
public:
    explicit JobHis(StationHost& host, QWidget* parent = nullptr);

    QString job;  // the job number whose punches are shown

    void load() override;
};

}  // namespace station
