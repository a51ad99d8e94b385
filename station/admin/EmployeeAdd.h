/*
 * Declares the Add Employee window, which holds the five shared employee boxes, filters their
 * events and reacts to leaving the ID or name box and to Save.
 */
#pragma once

#include <QWidget>

#include "station/admin/EmployeeBoxes.h"

namespace station {

// "Add Employee": adds one active employee.
class EmployeeAdd : public QWidget {
    Q_OBJECT

public:
    explicit EmployeeAdd(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_TxtID_left();
    void on_TxtName_left();
    void on_CmdSave_clicked();

    EmployeeBoxes m_boxes;
};

}  // namespace station
