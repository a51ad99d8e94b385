#include "station/admin/EmployeeAdd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "station/MainForm.h"
#include "station/admin/AdminWindows.h"
#include "station/admin/EmployeeRecords.h"

namespace {

// The text as the database will keep it: without trailing blanks.
QString storedForm(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

// The duplicate check is only a warning: when the table cannot be read it
// stays silent, and Save reports the failure.
int fieldMatches(const QString& field, const QString& text) {
    try {
        return employeeFieldMatches(mainDb, field, storedForm(text));
    } catch (const db::DbError&) {
        return 0;
    }
}

}  // namespace

EmployeeAdd::EmployeeAdd(QWidget* parent) : QWidget(parent) {
    setObjectName("EmployeeAdd");
    setWindowTitle("Add Employee");

    auto* grid = new QGridLayout;
    m_boxes = EmployeeBoxes::create(this, grid, 0, true);
    m_boxes.txtID->installEventFilter(this);
    m_boxes.txtName->installEventFilter(this);

    auto* cmdSave = new QPushButton("Save", this);
    cmdSave->setObjectName("CmdSave");
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &EmployeeAdd::CmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EmployeeAdd::close);
}

bool EmployeeAdd::eventFilter(QObject* watched, QEvent* event) {
    if (userLeftBox(watched, event)) {
        if (watched == m_boxes.txtID) TxtID_LostFocus();
        if (watched == m_boxes.txtName) TxtName_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// A warning only: the user may still save.
void EmployeeAdd::TxtID_LostFocus() {
    const int matches = fieldMatches("FID", m_boxes.txtID->text());
    for (int i = 0; i < matches; ++i) {
        ui::msgBox("This Employee ID is already being used by another employee.");
        m_boxes.txtID->setFocus();
    }
}

void EmployeeAdd::TxtName_LostFocus() {
    const int matches = fieldMatches("FNAME", m_boxes.txtName->text());
    for (int i = 0; i < matches; ++i) {
        ui::msgBox("This Employee Name is already being used by another employee.");
        m_boxes.txtName->setFocus();
    }
}

void EmployeeAdd::CmdSave_Click() {
    try {
        // The pay group must be a whole number; an empty box fails as the
        // engine would refuse it.
        const db::Value payGroup = toFieldValue(db::Value(m_boxes.txtPay->text()), "Long");
        if (payGroup.isNull()) throw db::DbError(db::kErrTypeMismatch, "The pay group is empty.");
        db::Recordset rs = mainDb.openRecordset("EMPLOY", db::RecordsetType::AppendOnly);
        rs.addNew();
        rs.setField("FID", db::Value(m_boxes.txtID->text()));
        rs.setField("FNAME", db::Value(m_boxes.txtName->text()));
        rs.setField("FSOC_SEC_NO", db::Value(m_boxes.txtSSNum->text()));
        rs.setField("FPAYGROUP", payGroup);
        rs.setField("FPHONE", db::Value(m_boxes.txtPhone->text()));
        rs.setField("FACTIVE", db::Value::fromBool(true));
        rs.update();
        rs.close();
    } catch (const db::DbError&) {
        ui::msgBox("Error");
        return;
    }
    close();
}

void openEmployeeAdd(MainForm& main) { showAdminChild(main, "menEmployAdd", new EmployeeAdd); }
