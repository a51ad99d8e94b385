#include "station/admin/EmployeeListBox.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "station/admin/EmployeeRecords.h"

namespace station {

QListWidget* addEmployeeList(QWidget* window, QVBoxLayout* layout) {
    auto* label4 = new QLabel("Employees", window);
    label4->setObjectName("Label4");
    auto* list = new QListWidget(window);
    list->setObjectName("Lstemployee");
    label4->setBuddy(list);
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
    list->setCurrentRow(-1);
}

}  // namespace station
