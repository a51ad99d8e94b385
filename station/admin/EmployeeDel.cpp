#include "station/admin/EmployeeDel.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "station/MainForm.h"
#include "station/admin/AdminWindows.h"
#include "station/admin/EmployeeRecords.h"

EmployeeDel::EmployeeDel(QWidget* parent) : QWidget(parent) {
    setObjectName("EmployeeDel");
    setWindowTitle("Delete Employee");

    auto* label4 = new QLabel("Employees", this);
    label4->setObjectName("Label4");
    m_lstemployee = new QListWidget(this);
    m_lstemployee->setObjectName("Lstemployee");
    QFont courier("Courier");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    m_lstemployee->setFont(courier);
    label4->setBuddy(m_lstemployee);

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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label4);
    layout->addWidget(m_lstemployee);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_lstemployee, &QListWidget::itemSelectionChanged, this,
            &EmployeeDel::Lstemployee_Click);
    connect(cmddel, &QPushButton::clicked, this, &EmployeeDel::Cmddel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EmployeeDel::close);

    try {
        m_lstemployee->addItems(employeeListLines(mainDb));
    } catch (const db::DbError&) {
        // An unreadable table shows as no employees.
    }
    m_lstemployee->setCurrentRow(-1);
    m_unload = m_lstemployee->count() == 0;
}

void EmployeeDel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activated && m_unload) {
        m_activated = true;
        QMetaObject::invokeMethod(this, &EmployeeDel::Form_Activate, Qt::QueuedConnection);
    }
}

void EmployeeDel::Form_Activate() {
    ui::msgBox("No employees exist in the database. ");
    close();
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
