/*
 * Builds and fills the employee list shared by the Edit and Delete windows; lines come from mainDb
 * through employeeListLines.
 */
#include "station/admin/EmployeeListBox.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/ui/Widgets.h"
#include "station/admin/EmployeeRecords.h"

namespace station {

QListWidget* addEmployeeList(QWidget* window, QVBoxLayout* layout) {
    auto* list = ui::named<QListWidget>(window, "Lstemployee");
    QLabel* label4 = ui::labelFor(list, "Employees", "Label4");
    layout->addWidget(label4);
    layout->addWidget(list);
    return list;
}

void fillEmployeeList(QListWidget* list) {
    list->clear();
    try {
        list->addItems(employeeListLines(mainDb));
    } catch (const db::DbError&) {
        // An unreadable table shows as no employees, and the window says so.
    }
    // No line starts selected, so the boxes stay empty until the user picks one.
    list->setCurrentRow(-1);
}

}  // namespace station
