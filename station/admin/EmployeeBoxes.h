#pragma once

class QGridLayout;
class QLineEdit;
class QWidget;

namespace station {

struct EmployeeRecord;

// The five employee boxes with their labels, as all three employee windows
// show them.
struct EmployeeBoxes {
    QLineEdit* txtID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSSNum = nullptr;
    QLineEdit* txtPay = nullptr;
    QLineEdit* txtPhone = nullptr;

    // Adds the labels and boxes to the grid from the given row on. With
    // entryRules, each box refuses keys beyond its field's length (the pay
    // group any text that is no number); without, only the id is limited.
    static EmployeeBoxes create(QWidget* parent, QGridLayout* grid, int firstRow, bool entryRules);

    void show(const EmployeeRecord& record) const;
    void clear() const;
};

}  // namespace station
