/*
 * Builds the five labelled employee boxes in a caller's grid, then fills them from an
 * EmployeeRecord or empties them. A window calls create once and keeps the returned struct; show
 * and clear use the pointers create set, so a default-constructed EmployeeBoxes must not be used
 * for them.
 */
#include "station/admin/EmployeeBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/EntryFilter.h"
#include "platform/ui/Widgets.h"
#include "station/admin/EmployeeRecords.h"

namespace station {

namespace {

// Creates the named box and its caption label, makes the box the label's buddy, and places the
// label in column 0 and the box in column 1 of the given row.
QLineEdit* addBox(QWidget* parent, QGridLayout* grid, int row, const QString& caption,
                  const char* labelName, const char* boxName) {
    auto* box = ui::named<QLineEdit>(parent, boxName);
    auto* label = ui::named<QLabel>(parent, labelName, caption);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

}  // namespace

EmployeeBoxes EmployeeBoxes::create(QWidget* parent, QGridLayout* grid, int firstRow,
                                    bool entryRules) {
    EmployeeBoxes boxes;
    // Rows follow one another: with firstRow 0 the ID sits in row 0 and the phone in row 4, which
    // is why EmployeeEdit puts its Active check box in row 5.
    int row = firstRow;
    boxes.txtID = addBox(parent, grid, row++, "Employee ID", "Label1", "TxtID");
    boxes.txtName = addBox(parent, grid, row++, "Name (Last, First)", "Label2", "TxtName");
    boxes.txtSSNum = addBox(parent, grid, row++, "Social Security # ", "Label3", "TxtSSNum");
    boxes.txtPay = addBox(parent, grid, row++, "Pay Group", "Label5", "TxtPay");
    boxes.txtPhone = addBox(parent, grid, row++, "Phone #", "Label6", "TxtPhone");

    // The ID is limited even without entryRules because list lines keep only the first
    // kEmployeeIdWidth characters as the ID, so a longer ID could not be read back from its line.
    ui::lengthLimit(boxes.txtID, kEmployeeIdWidth);
    if (entryRules) {
        ui::lengthLimit(boxes.txtName, 25);
        ui::lengthLimit(boxes.txtSSNum, 11);
        ui::numericEntry(boxes.txtPay);
        ui::lengthLimit(boxes.txtPhone, 14);
    }
    ui::selectAllOnFocus(boxes.txtID);
    ui::selectAllOnFocus(boxes.txtName);
    return boxes;
}

void EmployeeBoxes::show(const EmployeeRecord& record) const {
    txtID->setText(record.id);
    txtName->setText(record.name);
    txtSSNum->setText(record.socialSecurity);
    txtPay->setText(record.payGroup);
    txtPhone->setText(record.phone);
}

void EmployeeBoxes::clear() const {
    // Requires boxes made by create; the default pointers are null.
    for (QLineEdit* box : {txtID, txtName, txtSSNum, txtPay, txtPhone}) box->clear();
}

}  // namespace station
