/*
 * Window for adding an employee, built from the shared employee boxes plus Save and Cancel.
 * Leaving the ID or name box runs a duplicate check that only warns and returns the focus to that
 * box. Save converts the pay group, appends one active EMPLOY row and closes the window. A
 * database error is reported instead, and the window stays open with its entries.
 */
#include "station/admin/EmployeeAdd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "station/admin/EmployeeRecords.h"

namespace station {

namespace {

// The text as the database will keep it: without trailing blanks.
QString storedForm(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    // For example, "Ann  " becomes "Ann"; leading blanks are kept.
    return text;
}

// The duplicate check is only a warning: when the table cannot be read it
// stays silent, and Save reports the failure.
int fieldMatches(const QString& field, const QString& text) {
    try {
        // The comparison uses the stored form, so "Ann " matches an existing "Ann".
        return employeeFieldMatches(mainDb, field, storedForm(text));
    } catch (const db::DbError&) {
        return 0;  // only a warning: Save reports what fails
    }
}

}  // namespace

EmployeeAdd::EmployeeAdd(QWidget* parent) : QWidget(parent) {
    setObjectName("EmployeeAdd");
    setWindowTitle("Add Employee");
    ui::setChildDesign(this, {.border = ui::Border::Fixed});

    auto* grid = new QGridLayout;
    m_boxes = EmployeeBoxes::create(this, grid, 0, true);
    // Installing the filter lets eventFilter see the focus-out events of these two boxes.
    m_boxes.txtID->installEventFilter(this);
    m_boxes.txtName->installEventFilter(this);

    auto* cmdSave = ui::named<QPushButton>(this, "CmdSave", "Save");
    auto* cmdCancel = ui::named<QPushButton>(this, "CmdCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &EmployeeAdd::on_CmdSave_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &EmployeeAdd::close);
}

bool EmployeeAdd::eventFilter(QObject* watched, QEvent* event) {
    if (ui::userLeftBox(watched, event)) {
        if (watched == m_boxes.txtID) on_TxtID_left();
        if (watched == m_boxes.txtName) on_TxtName_left();
    }
    // The event is never consumed, so the boxes still receive their focus-out.
    return QWidget::eventFilter(watched, event);
}

// A warning only: the user may still save.
void EmployeeAdd::on_TxtID_left() {
    const int matches = fieldMatches("FID", m_boxes.txtID->text());
    // The message and refocus repeat once per matching row; with no match nothing is shown.
    for (int i = 0; i < matches; ++i) {
        ui::msgBox("This Employee ID is already being used by another employee.");
        // setFocus moves the focus with a program reason, so userLeftBox does not start the check
        // of the box it leaves.
        m_boxes.txtID->setFocus();
    }
}

void EmployeeAdd::on_TxtName_left() {
    const int matches = fieldMatches("FNAME", m_boxes.txtName->text());
    for (int i = 0; i < matches; ++i) {
        ui::msgBox("This Employee Name is already being used by another employee.");
        m_boxes.txtName->setFocus();
    }
}

void EmployeeAdd::on_CmdSave_clicked() {
    try {
        // The pay group must be a whole number; an empty box fails as the
        // engine would refuse it.
        const db::Value payGroup = toFieldValue(db::Value(m_boxes.txtPay->text()), "Long");
        // The throw happens inside the try, so an empty pay group gets the same report as a
        // database error and nothing is appended.
        if (payGroup.isNull()) throw db::DbError(db::kErrTypeMismatch, "The pay group is empty.");
        db::Recordset rs = mainDb.openRecordset("EMPLOY", db::RecordsetType::AppendOnly);
        rs.addNew();
        rs.setField("FID", db::Value(m_boxes.txtID->text()));
        rs.setField("FNAME", db::Value(m_boxes.txtName->text()));
        rs.setField("FSOC_SEC_NO", db::Value(m_boxes.txtSSNum->text()));
        rs.setField("FPAYGROUP", payGroup);
        rs.setField("FPHONE", db::Value(m_boxes.txtPhone->text()));
        // New employees start active, so activeEmployees() lists them.
        rs.setField("FACTIVE", db::Value::fromBool(true));
        rs.update();
        rs.close();
    } catch (const db::DbError& error) {
        reportEngineError(error, "Error");
        // Returning skips close(), so the entries can be corrected and saved again.
        return;
    }
    close();
}

}  // namespace station
