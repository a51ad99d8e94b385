/*
 * Runs the Delete Employee window. Selecting a list line reads that employee from mainDb and shows
 * it in display-only boxes. Delete removes every EMPLOY row with the selected line's FID and
 * closes the window. Delete with nothing selected only closes it.
 */
#include "station/admin/EmployeeDel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "station/admin/EmployeeListBox.h"
#include "station/admin/EmployeeRecords.h"

namespace station {

EmployeeDel::EmployeeDel(QWidget* parent) : QWidget(parent) {
    setObjectName("EmployeeDel");
    setWindowTitle("Delete Employee");
    ui::setChildDesign(this, {.border = ui::Border::Fixed});

    auto* layout = new QVBoxLayout(this);
    m_lstemployee = addEmployeeList(this, layout);
    ui::useListFont(m_lstemployee);

    auto* grid = new QGridLayout;
    // false: only the ID box is limited, since these boxes only show the record.
    m_boxes = EmployeeBoxes::create(this, grid, 0, false);

    auto* cmddel = ui::named<QPushButton>(this, "Cmddel", "Delete");
    auto* cmdCancel = ui::named<QPushButton>(this, "CmdCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmddel);
    buttons->addWidget(cmdCancel);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_lstemployee, &QListWidget::itemSelectionChanged, this,
            &EmployeeDel::on_Lstemployee_itemSelectionChanged);
    connect(cmddel, &QPushButton::clicked, this, &EmployeeDel::on_Cmddel_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &EmployeeDel::close);

    fillEmployeeList(m_lstemployee);
    // An empty list also results from an unreadable table, because fillEmployeeList swallows the
    // error.
    if (m_lstemployee->count() == 0) nothingToShow(kNoEmployees);
}

void EmployeeDel::on_Lstemployee_itemSelectionChanged() {
    // A value below 0 means no line is selected; no record is loaded and the boxes are cleared.
    const int index = ui::selectedRow(m_lstemployee);
    std::optional<EmployeeRecord> record;
    try {
        if (index >= 0)
            record = loadEmployee(mainDb, employeeIdOfLine(m_lstemployee->item(index)->text()));
    } catch (const db::DbError&) {
        // Unreadable shows as gone: the boxes are cleared.
    }
    if (record)
        m_boxes.show(*record);
    else
        m_boxes.clear();
}

void EmployeeDel::on_Cmddel_clicked() {
    const int index = ui::selectedRow(m_lstemployee);
    // With no selection nothing is deleted and the window simply closes.
    if (index >= 0) {
        try {
            mainDb.execute("DELETE FROM EMPLOY WHERE FID = ?",
                           {db::Value(employeeIdOfLine(m_lstemployee->item(index)->text()))});
        } catch (const db::DbError& error) {
            // Nothing was deleted: an employee being edited elsewhere stays.
            if (error.number() == db::kErrRowLocked)
                ui::msgBox("This record is currently being edited. \rPlease try again later. ");
            else
                reportEngineError(error, "The employee could not be deleted.");
            return;
        }
    }
    close();
}

}  // namespace station
