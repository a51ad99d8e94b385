#pragma once

#include <QWidget>

#include "station/admin/EmployeeBoxes.h"

class QListWidget;

namespace station {

// "Delete Employee": removes an employee; the employee's punches and cutting
// records stay.
class EmployeeDel : public QWidget {
    Q_OBJECT

public:
    explicit EmployeeDel(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void on_Lstemployee_itemSelectionChanged();
    void on_Cmddel_clicked();

    EmployeeBoxes m_boxes;
    QListWidget* m_lstemployee;
    bool m_unload = false;
    bool m_activated = false;
};

}  // namespace station
