#pragma once

#include <QWidget>

#include "station/admin/EmployeeBoxes.h"

class MainForm;

// "Add Employee": adds one active employee.
class EmployeeAdd : public QWidget {
    Q_OBJECT

public:
    explicit EmployeeAdd(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TxtID_LostFocus();
    void TxtName_LostFocus();
    void CmdSave_Click();

    EmployeeBoxes m_boxes;
};

// Opens the window as a child of the main window; its menu item menEmployAdd
// is disabled while it is open.
void openEmployeeAdd(MainForm& main);
