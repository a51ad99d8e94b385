/*
 * Runs the Edit Employee window, in which selecting a line loads the employee read-only from
 * mainDb through loadLine. The first change to a box or to Active calls beginEmployeeEdit, which
 * opens a dynaset on the row in the window's own workspace and puts it into edit mode, holding its
 * lock. Update checks the boxes, writes the row in a short transaction, refills the list and
 * reselects the saved employee. Cancel, another selection or closing first pass through
 * continueAction. The flags m_dataLoad, m_filling and m_listReset keep changes the code makes
 * itself from being handled as user actions.
 */
#include "station/admin/EmployeeEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "station/admin/EmployeeListBox.h"
#include "station/admin/EmployeeRecords.h"

namespace station {

namespace {

// The two captions that setEditOpen switches CmdCancel between.
const QString kClose = "Close";
const QString kCancel = "Cancel";

}  // namespace

EmployeeEdit::EmployeeEdit(QWidget* parent) : QWidget(parent) {
    setObjectName("EmployeeEdit");
    setWindowTitle("Edit Employee");
    ui::setChildDesign(this, {.border = ui::Border::Fixed});

    auto* layout = new QVBoxLayout(this);
    m_lstemployee = addEmployeeList(this, layout);

    auto* grid = new QGridLayout;
    m_boxes = EmployeeBoxes::create(this, grid, 0, true);
    m_chkactive = ui::named<QCheckBox>(this, "chkactive", "Active");
    grid->addWidget(m_chkactive, 5, 1);

    m_cmdedit = ui::named<QPushButton>(this, "Cmdedit", "Update");
    // Stays disabled until an edit opens, so nothing can be saved before the row is locked.
    m_cmdedit->setEnabled(false);
    m_cmdCancel = ui::named<QPushButton>(this, "CmdCancel", kClose);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdedit);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_lstemployee, &QListWidget::itemSelectionChanged, this,
            &EmployeeEdit::on_Lstemployee_itemSelectionChanged);
    // Any typed change starts the edit. loadLine raises m_dataLoad so that filling the boxes does
    // not.
    for (QLineEdit* box :
         {m_boxes.txtID, m_boxes.txtName, m_boxes.txtSSNum, m_boxes.txtPay, m_boxes.txtPhone})
        connect(box, &QLineEdit::textChanged, this, &EmployeeEdit::beginEmployeeEdit);
    connect(m_chkactive, &QCheckBox::toggled, this, &EmployeeEdit::beginEmployeeEdit);
    // Only the pay box is watched, so its value can be checked when the user leaves it.
    m_boxes.txtPay->installEventFilter(this);
    connect(m_cmdedit, &QPushButton::clicked, this, &EmployeeEdit::on_Cmdedit_clicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &EmployeeEdit::on_CmdCancel_clicked);

    fillList();
    if (m_lstemployee->count() == 0) nothingToShow(kNoEmployees);
}

// Releases an open edit's lock, then closes in the reverse order of opening: row, database,
// workspace.
EmployeeEdit::~EmployeeEdit() {
    if (m_editRow.isOpen()) {
        try {
            if (m_editRow.editing()) m_editRow.cancelUpdate();
        } catch (const db::DbError&) {
            // Closing the record set below releases the lock all the same.
        }
        m_editRow.close();
    }
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void EmployeeEdit::fillList() {
    // The refill emits selection signals; m_filling makes the selection handler ignore them.
    // m_loadedIndex is reset because the old line index no longer names the same employee.
    m_filling = true;
    fillEmployeeList(m_lstemployee);
    m_loadedIndex = -1;
    m_filling = false;
}

void EmployeeEdit::setEditOpen(bool open) {
    m_editOpen = open;
    m_cmdCancel->setText(open ? kCancel : kClose);
    m_cmdedit->setEnabled(open);
}

QString EmployeeEdit::loadedId() const {
    // An index outside the list gives an empty ID.
    if (m_loadedIndex < 0 || m_loadedIndex >= m_lstemployee->count()) return {};
    return employeeIdOfLine(m_lstemployee->item(m_loadedIndex)->text());
}

void EmployeeEdit::on_Lstemployee_itemSelectionChanged() {
    if (m_filling) return;
    // The setCurrentRow below emits another selection change; m_listReset keeps it from asking
    // again.
    if (m_listReset) return;
    if (!continueAction()) {
        // Back to the employee being edited; the edit goes on.
        m_listReset = true;
        // With m_loadedIndex -1 this clears the selection.
        m_lstemployee->setCurrentRow(m_loadedIndex);
        m_listReset = false;
        return;
    }
    loadLine(ui::selectedRow(m_lstemployee));
}

void EmployeeEdit::loadLine(int index) {
    m_loadedIndex = index;
    // Keeps the box changes below from starting an edit.
    m_dataLoad = true;
    std::optional<EmployeeRecord> record;
    try {
        // The read uses mainDb as a snapshot, so it takes no lock.
        if (index >= 0) record = loadEmployee(mainDb, loadedId());
    } catch (const db::DbError&) {
        // Unreadable shows as gone, below.
    }
    if (record) {
        m_boxes.show(*record);
        m_chkactive->setChecked(record->active);
    } else {
        // Removed at another station since the list was filled.
        m_boxes.clear();
        m_chkactive->setChecked(false);
    }
    m_dataLoad = false;
}

void EmployeeEdit::beginEmployeeEdit() {
    // Later changes in an open edit need no new row, because the lock is already held.
    if (m_dataLoad || m_editOpen) return;
    // Without a loaded employee there is no row to edit.
    if (m_loadedIndex < 0) return;

    db::Recordset row;
    try {
        if (!m_database.isOpen()) {
            // The workspace and database open at the first edit and stay open until the
            // destructor.
            m_workspace = db::Workspace("EmployeeEdit");
            m_database = m_workspace.openDatabase(databasePath);
        }
        // A dynaset so the row can be edited; edit() takes the lock, and another station's lock
        // comes back as kErrRowLocked.
        row = m_database.openRecordset(
            "SELECT FID, FNAME, FSOC_SEC_NO, FPAYGROUP, FPHONE, FACTIVE FROM EMPLOY "
            "WHERE FID = ? ORDER BY FNAME",
            db::RecordsetType::Dynaset, {db::Value(loadedId())});
        // A vanished row is raised as kErrNoCurrentRecord, which shows no message; the reload
        // below then finds nothing and clears the boxes.
        if (row.eof()) throw db::DbError(db::kErrNoCurrentRecord, "The employee is gone.");
        row.moveFirst();
        row.edit();
    } catch (const db::DbError& error) {
        if (row.isOpen()) row.close();
        if (error.number() == db::kErrRowLocked)
            ui::msgBox("This record is currently being edited. \rPlease try again later. ");
        else if (error.number() != db::kErrNoCurrentRecord)
            reportEngineError(error, "The employee could not be opened for editing.");
        // Undoes the change just typed.
        loadLine(m_loadedIndex);
        return;
    }
    // The FID and FNAME stored at the start let updateEmployee skip the duplicate check for a
    // value left unchanged.
    m_editRow = row;
    m_editId = m_editRow.field("FID").toString();
    m_editName = m_editRow.field("FNAME").toString();
    setEditOpen(true);
}

bool EmployeeEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_boxes.txtPay && ui::userLeftBox(watched, event)) {
        // Writing back the normal form of a value nobody typed in starts no
        // edit.
        const bool untouched = !m_editOpen;
        // validateField may rewrite the box, and that text change would otherwise start an edit
        // through beginEmployeeEdit.
        if (untouched) m_dataLoad = true;
        validateField(m_boxes.txtPay, "Long", "Pay Group");
        if (untouched) m_dataLoad = false;
    }
    return QWidget::eventFilter(watched, event);
}

void EmployeeEdit::on_Cmdedit_clicked() { updateEmployee(); }

bool EmployeeEdit::updateEmployee() {
    // No open edit means nothing to save, which counts as success for continueAction.
    if (!m_editOpen) return true;
    // The stored id and name are trimmed, so the checks compare that form.
    const QString id = m_boxes.txtID->text().trimmed();
    const QString name = m_boxes.txtName->text().trimmed();
    try {
        if (isFieldEmpty(m_boxes.txtID, "Employee ID")) return false;
        // The check runs only for a changed ID. Example: editing "A1" to "a1" counts rows holding
        // exactly "a1"; the edited row still stores "A1", so with no other "a1" the change is
        // accepted.
        if (id != m_editId && employeeFieldMatches(mainDb, "FID", id) > 0) {
            ui::msgBox("This Employee ID is already being used by another employee.");
            m_boxes.txtID->setFocus();
            return false;
        }
        if (isFieldEmpty(m_boxes.txtName, "Employee Name")) return false;
        if (name != m_editName && employeeFieldMatches(mainDb, "FNAME", name) > 0) {
            ui::msgBox("This Employee Name is already being used by another employee.");
            m_boxes.txtName->setFocus();
            return false;
        }
    } catch (const db::DbError& error) {
        reportEngineError(error, "The employee could not be saved.");
        return false;
    }
    // The pay group must be non-empty and a valid Long before anything is written.
    if (isFieldEmpty(m_boxes.txtPay, "Employee Pay Group")) return false;
    if (!validateField(m_boxes.txtPay, "Long", "Pay Group")) return false;

    try {
        m_editRow.setField("FID", db::Value(id));
        m_editRow.setField("FNAME", db::Value(name));
        m_editRow.setField("FSOC_SEC_NO",
                           toFieldValue(db::Value(m_boxes.txtSSNum->text()), "String"));
        m_editRow.setField("FPHONE", toFieldValue(db::Value(m_boxes.txtPhone->text()), "String"));
        m_editRow.setField("FPAYGROUP", toFieldValue(db::Value(m_boxes.txtPay->text()), "Long"));
        m_editRow.setField("FACTIVE", db::Value::fromBool(m_chkactive->isChecked()));
        // One short transaction: the lock was held during the typing, the
        // write lock of the file only for the write itself.
        db::Transaction transaction(m_workspace);
        m_editRow.update();
        transaction.commit();
    } catch (const db::DbError& error) {
        reportEngineError(error, "The employee could not be saved.");
        return false;
    }

    // Signals are blocked so the refill cannot reach the selection handler.
    m_lstemployee->blockSignals(true);
    fillList();
    m_lstemployee->blockSignals(false);
    // Closing the edit before setCurrentRow lets the selection handler's continueAction pass
    // without asking and load the saved line.
    setEditOpen(false);
    int saved = -1;
    // An exact match is tried first and a case-insensitive one second; if neither matches, saved
    // stays -1.
    for (int i = 0; i < m_lstemployee->count() && saved < 0; ++i)
        if (employeeIdOfLine(m_lstemployee->item(i)->text()) == id) saved = i;
    for (int i = 0; i < m_lstemployee->count() && saved < 0; ++i)
        if (employeeIdOfLine(m_lstemployee->item(i)->text()).compare(id, Qt::CaseInsensitive) == 0)
            saved = i;
    m_lstemployee->setCurrentRow(saved);
    // fillList already left no selection, so setting -1 may emit no signal; the boxes are cleared
    // directly.
    if (saved < 0) loadLine(-1);
    // The row was written by update(); closing it now releases the lock.
    m_editRow.close();
    m_editRow = db::Recordset();
    return true;
}

void EmployeeEdit::on_CmdCancel_clicked() {
    if (!m_editOpen) {
        close();
        return;
    }
    cancelEdit();
}

void EmployeeEdit::cancelEdit() {
    try {
        // Discards the values typed into the row.
        m_editRow.cancelUpdate();
    } catch (const db::DbError&) {
        // Closing the record set releases the lock all the same.
    }
    m_editRow.close();
    m_editRow = db::Recordset();
    setEditOpen(false);
    // Reloads the stored values in place of the typed ones. m_editOpen is already false, so the
    // reload starts no edit.
    loadLine(ui::selectedRow(m_lstemployee));
}

bool EmployeeEdit::continueAction() {
    if (!m_editOpen) return true;
    // Cancel is the default answer, and it keeps the edit and stops the action.
    switch (ui::msgBox("Current Material has been edited. Save Changes?", ui::Buttons::YesNoCancel,
                       ui::Icon::None, ui::Answer::Cancel)) {
        case ui::Answer::Yes:
            // A refused save keeps the edit, so nothing may move on.
            return updateEmployee();
        case ui::Answer::No:
            cancelEdit();
            return true;
        default:
            return false;
    }
}

void EmployeeEdit::closeEvent(QCloseEvent* event) {
    // A window that found nothing to show closes without asking.
    if (!foundNothing() && !continueAction()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace station
