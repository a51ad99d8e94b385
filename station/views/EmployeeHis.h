#pragma once

#include <QString>

#include "station/views/PunchHistory.h"

// "Employee History - " and the employee id: every punch of the employee.
class EmployeeHis : public PunchHistory {
    Q_OBJECT
public:
    explicit EmployeeHis(MainForm& main, QWidget* parent = nullptr);

    QString employee;  // the employee id whose punches are shown

    void load() override;
};
