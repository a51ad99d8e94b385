/*
 * Employee chooser with one size for window and list, filled from outside by setEntries before it
 * is shown.
 */
#include "station/views/EmployeeList.h"

#include <QListWidget>

namespace station {

EmployeeList::EmployeeList(QWidget* parent)
    : Chooser("EmployeeList", "Select Employee", 2715, 2640, 2715, 2640, parent) {}

// addItems appends, so a second call would list the entries twice.
void EmployeeList::setEntries(const QStringList& entries) { list()->addItems(entries); }

}  // namespace station
