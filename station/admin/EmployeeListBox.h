#pragma once

#include <QString>

class QListWidget;
class QVBoxLayout;
class QWidget;

namespace station {

// The employee list of the Edit Employee and Delete Employee windows.

// Adds the caption "Employees" (Label4) and the list (Lstemployee) to the
// window's layout.
QListWidget* addEmployeeList(QWidget* window, QVBoxLayout* layout);

// Refills the list with one line per employee, none selected; an unreadable
// table shows as no employees.
void fillEmployeeList(QListWidget* list);

// What the windows say when another station is editing the employee.
inline const QString kBeingEdited =
    QStringLiteral("This record is currently being edited. \rPlease try again later. ");

// What the windows say, and close, when there are no employees.
inline const QString kNoEmployees = QStringLiteral("No employees exist in the database. ");

}  // namespace station
