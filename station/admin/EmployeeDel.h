#pragma once

#include <QWidget>

#include "platform/ui/ChildWindows.h"

#include "station/admin/EmployeeBoxes.h"

class QListWidget;

namespace station {

// "Delete Employee": removes an employee; the employee's punches and cutting
// records stay.
class EmployeeDel : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit EmployeeDel(QWidget* parent = nullptr);

    // Right after the window is shown: closes it when there are no employees.
    void activate() override;

private:
    void on_Lstemployee_itemSelectionChanged();
    void on_Cmddel_clicked();

    EmployeeBoxes m_boxes;
    QListWidget* m_lstemployee;
    bool m_unload = false;
};

}  // namespace station
