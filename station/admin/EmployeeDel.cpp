#include "station/admin/EmployeeDel.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "station/MainForm.h"
#include "station/admin/AdminWindows.h"
#include "station/admin/EmployeeList.h"
#include "station/admin/EmployeeRecords.h"

EmployeeDel::EmployeeDel(QWidget* parent) : QWidget(parent) {
    setObjectName("EmployeeDel");
    setWindowTitle("Delete Employee");

    auto* layout = new QVBoxLayout(this);
    m_lstemployee = addEmployeeList(this, layout);
    useListFont(m_lstemployee);

    auto* grid = new QGridLayout;
    m_boxes = EmployeeBoxes::create(this, grid, 0, false);

    auto* cmddel = new QPushButton("Delete", this);
    cmddel->setObjectName("Cmddel");
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmddel);
    buttons->addWidget(cmdCancel);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_lstemployee, &QListWidget::itemSelectionChanged, this,
            &EmployeeDel::Lstemployee_Click);
    connect(cmddel, &QPushButton::clicked, this, &EmployeeDel::Cmddel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EmployeeDel::close);

    fillEmployeeList(m_lstemployee);
    m_unload = m_lstemployee->count() == 0;
}

void EmployeeDel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_unload && !std::exchange(m_activated, true)) closeForNoEmployees(this);
}

void EmployeeDel::Lstemployee_Click() {
    const int index = selectedRow(m_lstemployee);
    std::optional<EmployeeRecord> record;
    try {
        if (index >= 0)
            record = loadEmployee(mainDb, employeeIdOfLine(m_lstemployee->item(index)->text()));
    } catch (const db::DbError&) {
    }
    if (record)
        m_boxes.show(*record);
    else
        m_boxes.clear();
}

void EmployeeDel::Cmddel_Click() {
    const int index = selectedRow(m_lstemployee);
    if (index >= 0) {
        try {
            mainDb.execute("DELETE FROM EMPLOY WHERE FID = ?",
                           {db::Value(employeeIdOfLine(m_lstemployee->item(index)->text()))});
        } catch (const db::DbError& error) {
            // Nothing was deleted: an employee being edited elsewhere stays.
            if (error.number() == db::kErrRowLocked)
                ui::msgBox("This record is currently being edited. \rPlease try again later. ");
            else
                ui::msgBox("Error");
            return;
        }
    }
    close();
}

void openEmployeeDel(MainForm& main) { showAdminChild(main, "menEmployDel", new EmployeeDel); }
