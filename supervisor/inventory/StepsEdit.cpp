/*
 * Edits the ordered production steps of one inventory item and which of its INVID rows belong to
 * each step. showItem reads the rows into m_held and splits them, through stepLists, into step
 * names and unassigned materials. unassignedKeys and assignedKeys hold the FINDEX keys in the same
 * order as the rows of m_lstMat and m_lstStepMat. Every action goes through write, which runs the
 * action's own writes and then saveStepAssignments in one transaction, so the file follows what
 * the lists show. A step with no materials is kept by a placeholder row without a material, which
 * is added when a step is created or emptied and deleted when the step gains a material or is
 * removed.
 */
#include "supervisor/inventory/StepsEdit.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Widgets.h"
#include "supervisor/inventory/InventoryTexts.h"

namespace supervisor {

namespace {

const QString kFailed =
    QStringLiteral("Unable to update the steps of this Inventory ID.  Please try again later.");
const QString kTooLong = QStringLiteral("The step name cannot be longer than 70 characters.");

// Counted in code points (toUcs4), so a name of 70 characters passes and one of 71 is refused.
constexpr int kStepLength = 70;

// A row of the item that must be there: the action stops when it is gone.
void writeRow(const QString& sql, const db::Params& params) {
    // Zero affected rows (the row was deleted elsewhere) and more than one both throw. write
    // catches the error and rolls the whole action back.
    if (mainDb.execute(sql, params) != 1)
        throw db::DbError(db::kErrNoCurrentRecord, QStringLiteral("Record is deleted."));
}

}  // namespace

StepsEdit::StepsEdit(QWidget* parent) : QWidget(parent) {
    setObjectName("StepsEdit");
    setWindowTitle("Step Modification");
    ui::setChildDesign(this, {8600, 5200, ui::Border::Fixed});

    m_lstID = ui::named<QListWidget>(this, "lstID");
    m_lstMat = ui::named<QListWidget>(this, "lstMat");
    auto* steps = new QGroupBox("Steps", this);
    m_lstStep = ui::named<QListWidget>(steps, "lstStep");
    m_lstStepMat = ui::named<QListWidget>(this, "lstStepMat");
    m_command1 = ui::named<QPushButton>(this, "Command1", "Assign to Step");
    m_command2 = ui::named<QPushButton>(this, "Command2", "Unassign from Step");
    m_cmdAdd = ui::named<QPushButton>(steps, "cmdAdd", "Add Step");
    m_cmdRemove = ui::named<QPushButton>(steps, "cmdRemove", "Remove Step");
    m_cmdUp = ui::named<QPushButton>(steps, "cmdUp");
    m_cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_cmdUp->setAccessibleName("Up");
    m_cmdDown = ui::named<QPushButton>(steps, "cmdDown");
    m_cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_cmdDown->setAccessibleName("Down");
    m_cmdClose = ui::named<QPushButton>(this, "cmdClose", "Close");

    auto* stepGrid = new QGridLayout(steps);
    stepGrid->addWidget(m_lstStep, 0, 0, 4, 1);
    stepGrid->addWidget(m_cmdUp, 0, 1);
    stepGrid->addWidget(m_cmdDown, 1, 1);
    stepGrid->addWidget(m_cmdAdd, 4, 0);
    stepGrid->addWidget(m_cmdRemove, 5, 0);
    QLabel* unassigned = ui::labelFor(m_lstMat, "Unassigned Materials");
    QLabel* assigned = ui::labelFor(m_lstStepMat, "Assigned Materials");
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lstID, 0, 0, 4, 1);
    grid->addWidget(unassigned, 0, 1);
    grid->addWidget(m_lstMat, 1, 1);
    grid->addWidget(m_command1, 2, 1);
    grid->addWidget(m_command2, 3, 1);
    grid->addWidget(steps, 0, 2, 4, 1);
    grid->addWidget(assigned, 0, 3);
    grid->addWidget(m_lstStepMat, 1, 3);
    grid->addWidget(m_cmdClose, 4, 3);

    connect(m_lstID, &QListWidget::currentRowChanged, this, &StepsEdit::on_lstID_currentRowChanged);
    connect(m_lstStep, &QListWidget::currentRowChanged, this,
            &StepsEdit::on_lstStep_currentRowChanged);
    connect(m_cmdAdd, &QPushButton::clicked, this, &StepsEdit::on_cmdAdd_clicked);
    connect(m_cmdRemove, &QPushButton::clicked, this, &StepsEdit::on_cmdRemove_clicked);
    connect(m_command1, &QPushButton::clicked, this, &StepsEdit::on_Command1_clicked);
    connect(m_command2, &QPushButton::clicked, this, &StepsEdit::on_Command2_clicked);
    // Up passes -1 and Down passes +1: the offset of the neighbour row to swap with.
    connect(m_cmdUp, &QPushButton::clicked, this, [this] { moveStep(-1); });
    connect(m_cmdDown, &QPushButton::clicked, this, [this] { moveStep(1); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void StepsEdit::load() {
    db::Recordset ids = mainDb.openRecordset("SELECT FINVID FROM INVENTORY ORDER BY FINVID",
                                             db::RecordsetType::Snapshot);
    QStringList names;
    for (; !ids.eof(); ids.moveNext()) names << ids.field(0).toString();
    ids.close();
    if (names.isEmpty()) {
        nothingToShow(kNoInventoryRecords);
        return;
    }
    {
        // With signals blocked, selecting row 0 does not fire on_lstID_currentRowChanged, so
        // showItem runs once, directly below.
        const QSignalBlocker quiet(m_lstID);
        m_lstID->addItems(names);
        m_lstID->setCurrentRow(0);
    }
    showItem(names.first());
}

// --- Showing ----------------------------------------------------------------------

void StepsEdit::on_lstID_currentRowChanged(int row) {
    // Row -1 comes when the list loses its current item, which needs no reading.
    if (row < 0) return;
    // The item shown until now keeps what the window shows of it.
    if (!m_id.isEmpty()) write({});
    const QString id = m_lstID->item(row)->text();
    // Inside tryEngineWork, a failed read is reported instead of escaping from the signal handler.
    tryEngineWork([&] { showItem(id); });
}

// stepLists and stepMaterials take plain ItemRows, so the ItemRow parts are copied out of m_held.
std::vector<ItemRow> StepsEdit::heldRows() const {
    std::vector<ItemRow> rows;
    for (const HeldRow& held : m_held) rows.push_back(held.row);
    return rows;
}

void StepsEdit::showItem(const QString& id) {
    m_id = id;
    m_held.clear();
    db::Recordset rows = mainDb.openRecordset(
        "SELECT FINDEX, FMATERIAL, FSTEP, FMONEY, FMINPER, FPri, FSTEPORDER FROM INVID "
        "WHERE FINVID = ? ORDER BY FSTEPORDER, FINDEX",
        db::RecordsetType::Snapshot, {db::Value(id)});
    for (; !rows.eof(); rows.moveNext()) {
        m_held.push_back(
            {{rows.field(0).toLong(), rows.field(1).toString(), rows.field(2).toString()},
             rows.field(3),
             rows.field(4),
             rows.field(5),
             rows.field(6)});
    }
    rows.close();
    const StepLists lists = stepLists(heldRows());
    // Index i of unassignedKeys matches row i of m_lstMat. The action handlers rely on this when
    // they move keys by list row.
    unassignedKeys.clear();
    for (const ItemRow& row : lists.unassigned) unassignedKeys.push_back(row.findex);
    assignedKeys.clear();
    currentStep.clear();
    // This blocker lasts to the end of the function, so setCurrentRow(0) does not call
    // on_lstStep_currentRowChanged; write and showStep are called explicitly instead.
    const QSignalBlocker quietSteps(m_lstStep);
    m_lstStep->clear();
    m_lstStep->addItems(lists.steps);
    m_lstMat->clear();
    for (const ItemRow& row : lists.unassigned) m_lstMat->addItem(row.material);
    m_lstStepMat->clear();
    if (!lists.steps.isEmpty()) {
        m_lstStep->setCurrentRow(0);
        // As every step selection, it first writes what the window shows:
        // rows written without step fields become unassigned in the file.
        if (!m_rereading) write({});
        showStep(0);
    }
}

void StepsEdit::on_lstStep_currentRowChanged(int row) {
    if (row < 0) return;
    // What the step shown until now holds; after a failure the lists show
    // the file, with their own selection.
    if (write({})) showStep(row);
}

// Rebuilds assignedKeys in the same order as m_lstStepMat, for the step named by the given row.
void StepsEdit::showStep(int row) {
    currentStep = m_lstStep->item(row)->text();
    assignedKeys.clear();
    m_lstStepMat->clear();
    for (const ItemRow& material : stepMaterials(heldRows(), currentStep)) {
        assignedKeys.push_back(material.findex);
        m_lstStepMat->addItem(material.material);
    }
}

// --- Writing ----------------------------------------------------------------------

bool StepsEdit::write(const std::function<void()>& writes) {
    // The action's own writes run before the three passes of saveStepAssignments. Any DbError in
    // either undoes both.
    try {
        db::Transaction transaction(mainWorkspace);
        if (writes) writes();
        saveStepAssignments();
        transaction.commit();
        return true;
    } catch (const db::DbError&) {
        // Rolled back: said below, and the lists show what the file holds.
    }
    ui::msgBox(kFailed);
    // Kept before rereading, because showItem clears currentStep.
    const QString step = currentStep;
    // m_rereading stops showItem from writing during recovery; without it, a failing write would
    // start again inside its own failure path.
    m_rereading = true;
    tryEngineWork([&] { showItem(m_id); });
    m_rereading = false;
    const auto found = m_lstStep->findItems(step, Qt::MatchExactly);
    // The old step is reselected only if it still exists. The blocker keeps the selection change
    // from writing.
    if (!step.isEmpty() && !found.isEmpty()) {
        const QSignalBlocker quiet(m_lstStep);
        m_lstStep->setCurrentItem(found.first());
        showStep(m_lstStep->row(found.first()));
    }
    // False tells the callers to leave their lists unchanged; the reread has already set them from
    // the file.
    return false;
}

void StepsEdit::saveStepAssignments() {
    // A key missing from m_held throws the same error as a deleted row, so the action rolls back.
    const auto heldRow = [this](std::int32_t key) -> HeldRow& {
        const auto found = std::find_if(m_held.begin(), m_held.end(), [key](const HeldRow& held) {
            return held.row.findex == key;
        });
        if (found == m_held.end())
            throw db::DbError(db::kErrNoCurrentRecord, QStringLiteral("Record is deleted."));
        return *found;
    };
    for (std::int32_t key : assignedKeys) {
        writeRow("UPDATE INVID SET FSTEP = ? WHERE FINDEX = ?",
                 {db::Value(currentStep), db::Value::fromLong(key)});
        // m_held is updated next to each write, so the order pass below and later calls to
        // stepLists see the new step.
        heldRow(key).row.step = currentStep;
    }
    for (std::int32_t key : unassignedKeys) {
        writeRow("UPDATE INVID SET FSTEP = ?, FSTEPORDER = 0 WHERE FINDEX = ?",
                 {db::Value("_"), db::Value::fromLong(key)});
        HeldRow& held = heldRow(key);
        held.row.step = "_";
        held.order = db::Value::fromLong(0);
    }
    QStringList steps;
    for (int i = 0; i < m_lstStep->count(); ++i) steps << m_lstStep->item(i)->text();
    // Every held row is rewritten on every action. This is how moveStep, which only swaps names in
    // the list, reorders the rows in the file.
    for (HeldRow& held : m_held) {
        const int position = stepPosition(steps, held.row.step);
        // Rows for which stepPosition gives 0 keep their stored order. Unassigned rows were
        // already set to 0 above.
        if (position == 0) continue;
        writeRow("UPDATE INVID SET FSTEPORDER = ? WHERE FINDEX = ?",
                 {db::Value::fromLong(position), db::Value::fromLong(held.row.findex)});
        held.order = db::Value::fromLong(position);
    }
}

// Money, minutes and priority come from `from`, with a null replaced by zero. Without `from` all
// three are zero, and the minutes are always stored as a Long.
void StepsEdit::addPlaceholder(const QString& step, int order, const HeldRow* from) {
    const auto valueOf = [from](const db::Value HeldRow::*field, db::Value zero) {
        return from ? nullToDefault(from->*field, zero) : zero;
    };
    const db::Value money = valueOf(&HeldRow::money, db::Value::fromCurrency({}));
    const db::Value minutes =
        db::Value::fromLong(valueOf(&HeldRow::minutes, db::Value::fromLong(0)).toLong());
    const db::Value priority = valueOf(&HeldRow::priority, db::Value::fromByte(0));
    db::Recordset rows = mainDb.openRecordset("INVID", db::RecordsetType::AppendOnly);
    rows.addNew();
    rows.setField("FINVID", db::Value(m_id));
    rows.setField("FSTEP", db::Value(step));
    rows.setField("FSTEPORDER", db::Value::fromLong(order));
    rows.setField("FMONEY", money);
    rows.setField("FMINPER", minutes);
    rows.setField("FPri", priority);
    rows.update();
    // The new row's FINDEX, read back so the placeholder can be found and deleted later.
    const auto findex = static_cast<std::int32_t>(rows.lastModified());
    rows.close();
    // The placeholder is held with an empty material. This is what deletePlaceholder looks for.
    m_held.push_back(
        {{findex, QString(), step}, money, minutes, priority, db::Value::fromLong(order)});
}

// Removes the first held row of the step that is not a bill-of-materials row. If there is none,
// nothing is written.
void StepsEdit::deletePlaceholder(const QString& step) {
    const auto found = std::find_if(m_held.begin(), m_held.end(), [&step](const HeldRow& held) {
        return !isBillOfMaterialsRow(held.row.material) && held.row.step == step;
    });
    if (found == m_held.end()) return;
    writeRow("DELETE FROM INVID WHERE FINDEX = ?", {db::Value::fromLong(found->row.findex)});
    m_held.erase(found);
}

// --- Actions ----------------------------------------------------------------------

void StepsEdit::on_cmdAdd_clicked() {
    const std::optional<QString> answer = ui::inputBox("Please enter the new step.", "Add Step");
    // A cancelled dialog, or an answer that is empty or blank, adds nothing.
    if (!answer || answer->trimmed().isEmpty()) return;
    if (answer->toUcs4().size() > kStepLength) {
        ui::msgBox(kTooLong);
        return;
    }
    const QString step = *answer;
    if (!write({})) return;  // the step shown until now, as a selection writes it
    {
        const QSignalBlocker quiet(m_lstStep);
        m_lstStep->addItem(step);
        m_lstStep->setCurrentRow(m_lstStep->count() - 1);
    }
    showStep(m_lstStep->count() - 1);
    // The first row is copied before the write because addPlaceholder's push_back can reallocate
    // m_held and leave a pointer into it dangling. The new step's order is the list count minus
    // one; for example, a third step gets 2.
    const HeldRow* first = m_held.empty() ? nullptr : &m_held.front();
    const HeldRow from = first ? *first : HeldRow{};
    write([&] { addPlaceholder(step, m_lstStep->count() - 1, first ? &from : nullptr); });
}

void StepsEdit::on_cmdRemove_clicked() {
    const int row = m_lstStep->currentRow();
    if (row < 0 || currentStep.isEmpty()) {
        ui::msgBox("You must select a step to delete.");
        return;
    }
    // A step with materials has no placeholder, because its first assignment deleted it; only an
    // empty step's placeholder needs deleting.
    const bool hadMaterials = !assignedKeys.empty();
    const QString step = currentStep;
    const bool done = write([&] {
        // The step's materials become unassigned, and saveStepAssignments then writes "_" and
        // order 0 to them.
        unassignedKeys.insert(unassignedKeys.end(), assignedKeys.begin(), assignedKeys.end());
        assignedKeys.clear();
        if (!hadMaterials) deletePlaceholder(step);
        currentStep.clear();
        const QSignalBlocker quiet(m_lstStep);
        // The item is taken out inside the write, before saveStepAssignments, so positions are
        // counted without it.
        delete m_lstStep->takeItem(row);
        m_lstStep->setCurrentRow(-1);
    });
    if (!done) return;
    m_lstStepMat->clear();
    m_lstMat->clear();
    // m_lstMat is rebuilt from unassignedKeys so that its rows match the keys again, including the
    // ones just appended.
    for (std::int32_t key : unassignedKeys)
        for (const HeldRow& held : m_held)
            if (held.row.findex == key) m_lstMat->addItem(held.row.material);
}

void StepsEdit::on_Command1_clicked() {
    const int row = ui::selectedRow(m_lstMat);
    if (row < 0) {
        ui::msgBox("You must select one of the unassigned materials.");
        return;
    }
    if (currentStep.isEmpty()) {
        ui::msgBox("You must select a step.");
        return;
    }
    const QString text = m_lstMat->item(row)->text();
    const bool done = write([&] {
        // A step's first material replaces its placeholder.
        if (assignedKeys.empty()) deletePlaceholder(currentStep);
        // The selected row of m_lstMat indexes the key it shows, which moves to the current step
        // and is written with that step by saveStepAssignments.
        assignedKeys.push_back(unassignedKeys[row]);
        unassignedKeys.erase(unassignedKeys.begin() + row);
    });
    // The lists change only after the write has succeeded, so they never show an assignment the
    // file lacks.
    if (!done) return;
    m_lstStepMat->addItem(text);
    delete m_lstMat->takeItem(row);
}

void StepsEdit::on_Command2_clicked() {
    const int row = ui::selectedRow(m_lstStepMat);
    if (row < 0) {
        ui::msgBox("You must select one of the assigned materials.");
        return;
    }
    const QString text = m_lstStepMat->item(row)->text();
    const bool done = write([&] {
        if (assignedKeys.size() == 1) {
            // The step's last material leaves: a placeholder keeps the step.
            const auto from = std::find_if(m_held.begin(), m_held.end(), [this](const HeldRow& h) {
                return h.row.step == currentStep;
            });
            // The values are copied out of m_held before addPlaceholder appends to it. The new
            // placeholder takes the order of the step's first held row, or 0 if that row has none.
            const HeldRow copy = from != m_held.end() ? *from : HeldRow{};
            addPlaceholder(currentStep, nullToDefault(copy.order, db::Value::fromLong(0)).toLong(),
                           from != m_held.end() ? &copy : nullptr);
        }
        unassignedKeys.push_back(assignedKeys[row]);
        assignedKeys.erase(assignedKeys.begin() + row);
    });
    if (!done) return;
    m_lstMat->addItem(text);
    delete m_lstStepMat->takeItem(row);
}

// Swaps the names of the current step row and its neighbour. currentStep and assignedKeys are
// unchanged, and saveStepAssignments rewrites FSTEPORDER from the new positions. For example, Up
// on row 2 swaps it with row 1.
void StepsEdit::moveStep(int by) {
    const int row = m_lstStep->currentRow();
    if (row < 0 || currentStep.isEmpty()) {
        ui::msgBox("You must select a step to be moved.");
        return;
    }
    const int neighbour = row + by;
    // Moving past either end of the list does nothing and shows no message.
    if (neighbour < 0 || neighbour >= m_lstStep->count()) return;
    write([&] {
        const QString other = m_lstStep->item(neighbour)->text();
        m_lstStep->item(neighbour)->setText(m_lstStep->item(row)->text());
        m_lstStep->item(row)->setText(other);
        // The moved step stays selected, with its materials.
        const QSignalBlocker quiet(m_lstStep);
        m_lstStep->setCurrentRow(neighbour);
    });
}

}  // namespace supervisor
