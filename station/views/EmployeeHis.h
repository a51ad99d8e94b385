#pragma once

#include <QString>

#include "station/views/PunchHistory.h"

namespace station {

// "Employee History - " and the employee id: every punch of the employee.
class EmployeeHis : public PunchHistory {
    Q_OBJECT
public:
    explicit EmployeeHis(StationHost& host, QWidget* parent = nullptr);

    QString employee;  // the employee id whose punches are shown

    void load() override;
};

}  // namespace station
