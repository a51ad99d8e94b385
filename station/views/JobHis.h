#pragma once

#include <QString>

#include "station/views/PunchHistory.h"

// "Job History -" and the job number: every punch on the job.
class JobHis : public PunchHistory {
    Q_OBJECT
public:
    explicit JobHis(MainForm& main, QWidget* parent = nullptr);

    QString job;  // the job number whose punches are shown

    void load() override;
};
