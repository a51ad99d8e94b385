#pragma once

#include <QWidget>

#include "platform/ui/Activation.h"
#include "station/admin/EmployeeBoxes.h"

class QListWidget;

namespace station {

// "Delete Employee": removes an employee; the employee's punches and cutting
// records stay.
class EmployeeDel : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    // Lists the employees; with none the window says so when it is shown
    // and closes.
    explicit EmployeeDel(QWidget* parent = nullptr);

private:
    void on_Lstemployee_itemSelectionChanged();
    void on_Cmddel_clicked();

    EmployeeBoxes m_boxes;
    QListWidget* m_lstemployee;
};

}  // namespace station
