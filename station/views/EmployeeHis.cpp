/*
 * Gives PunchHistory this view's design and a column spec naming FEMPLOYEE, FJOB and the Job
 * Number heading. load() passes the employee id, which must be set first.
 */
#include "station/views/EmployeeHis.h"

namespace station {

EmployeeHis::EmployeeHis(StationHost& host, QWidget* parent)
    : PunchHistory(host,
                   {"EmployeeHis", "Employee History - ", 5040, 3750, "CmbClose", 1900, 800,
                    "No records are available for the selected employee!"},
                   {"FEMPLOYEE", "FJOB", "<Job Number", 1000}, parent) {}

void EmployeeHis::load() { loadFor(employee); }

}  // namespace station
