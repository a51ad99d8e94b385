#pragma once

#include <QWidget>

#include "station/admin/EmployeeBoxes.h"

class MainForm;
class QListWidget;

// "Delete Employee": removes an employee; the employee's punches and cutting
// records stay.
class EmployeeDel : public QWidget {
    Q_OBJECT

public:
    explicit EmployeeDel(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Lstemployee_Click();
    void Cmddel_Click();

    EmployeeBoxes m_boxes;
    QListWidget* m_lstemployee;
    bool m_unload = false;
    bool m_activated = false;
};

// Opens the window as a child of the main window; its menu item menEmployDel
// is disabled while it is open.
void openEmployeeDel(MainForm& main);
