/*
 * A child window that edits one inventory item: the id list, the INVENTORY row's description and
 * stock counts, and the item's INVID rows. Of those rows, the bill-of-materials lines go to the
 * CurrentMaterial list, and the price and minutes come from the row itemValuesRow picks. An
 * EditState object drives the edit: typing reports changed(), and the actions given in the
 * constructor begin an edit by reopening the row and taking its lock, save, cancel and redraw. A
 * save writes the INVENTORY row, appends or updates INVID lines, and then deletes the rows that
 * left the list or turns them into step placeholders, all inside one transaction on the window's
 * own workspace. The workspace and database are opened in load() and closed in the destructor.
 */
#include "supervisor/inventory/InventoryEdit.h"

#include <map>
#include <optional>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ItemValues.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "core/RowLocks.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/inventory/InventoryTexts.h"
#include "supervisor/inventory/ItemRows.h"

namespace supervisor {

namespace {

const QString kLocked =
    QStringLiteral("This inventory id is being edited by another user.\rPlease try again later.");
const QString kGone = QStringLiteral("This inventory id no longer exists.");
const QString kSaveFailed = QStringLiteral("Unable to save Inventory ID.  Please try again later.");
const QString kQuestion = QStringLiteral("Inventory ID has been modified.  Save Changes?");

// This is the most characters txtDescript accepts, set through lengthLimit below.
constexpr int kDescriptionLength = 30;

}  // namespace

InventoryEdit::InventoryEdit(QWidget* parent)
    : QWidget(parent),
      m_edit(EditState::Question{kQuestion, QStringLiteral("Inventory Database")}) {
    setObjectName("inventoryEdit");
    setWindowTitle("Inventory Database");
    ui::setChildDesign(this, {9000, 6300, ui::Border::Fixed});

    m_lstID = ui::named<QListWidget>(this, "lstID");
    m_lstID->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstID->setUniformItemSizes(true);
    m_lstID->setMinimumWidth(ui::twipsToPixels(1600));
    m_txtDescript = ui::named<QLineEdit>(this, "txtDescript");
    m_txtItems = ui::named<QLineEdit>(this, "txtItems");
    m_txtUsed = ui::named<QLineEdit>(this, "txtUsed");
    // Reserved items are only shown; no save writes FUSED.
    m_txtUsed->setEnabled(false);
    m_lblUsable = ui::named<QLabel>(this, "lblUsable");
    m_lblUsable->setFrameShape(QFrame::Panel);
    m_lblUsable->setFrameShadow(QFrame::Sunken);
    m_txtTime = ui::named<QLineEdit>(this, "txtTime");
    m_txtPrice = ui::named<QLineEdit>(this, "txtPrice");
    m_material = new CurrentMaterial({.removeHint = true}, this);
    m_cmdUpdate = ui::named<QPushButton>(this, "cmdUpdate", "Update");
    // The caption starts as the not-editing one; showEditState switches it when an edit begins or
    // ends.
    m_cmdClose = ui::named<QPushButton>(this, "cmdClose", EditState::closeCaption(false));

    auto* values = new QGridLayout;
    values->addWidget(ui::labelFor(m_txtDescript, "Description:"), 0, 0);
    values->addWidget(m_txtDescript, 0, 1, 1, 3);
    values->addWidget(ui::labelFor(m_txtItems, "Total Items in Stock:"), 1, 0);
    values->addWidget(m_txtItems, 1, 1);
    values->addWidget(ui::labelFor(m_txtTime, "Time per unit:"), 1, 2);
    auto* time = new QHBoxLayout;
    time->addWidget(m_txtTime);
    time->addWidget(new QLabel("Min", this));
    values->addLayout(time, 1, 3);
    values->addWidget(ui::labelFor(m_txtUsed, "Reserved Items:"), 2, 0);
    values->addWidget(m_txtUsed, 2, 1);
    values->addWidget(ui::labelFor(m_txtPrice, "Unit Price:"), 2, 2);
    values->addWidget(m_txtPrice, 2, 3);
    values->addWidget(ui::labelFor(m_lblUsable, "Usable Items:"), 3, 0);
    values->addWidget(m_lblUsable, 3, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(values);
    right->addWidget(m_material, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_lstID);
    top->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmdUpdate);
    bottom->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // Reading order: the stock column, then the time and price beside it.
    setTabOrder(m_txtItems, m_txtTime);
    setTabOrder(m_txtTime, m_txtPrice);
    setTabOrder(m_txtPrice, m_material);

    ui::lengthLimit(m_txtDescript, kDescriptionLength);
    ui::numericEntry(m_txtItems);
    // Typing in any of these four boxes or in the material list reports a change. The texts
    // showItem sets are written under an EditState::Loading.
    for (QLineEdit* box : {m_txtDescript, m_txtItems, m_txtTime, m_txtPrice})
        connect(box, &QLineEdit::textChanged, this, &InventoryEdit::dataChanged);
    // This filter lets eventFilter catch the user leaving the stock box, for its number check.
    m_txtItems->installEventFilter(this);
    connect(m_material, &CurrentMaterial::changed, this, &InventoryEdit::dataChanged);
    connect(m_lstID, &QListWidget::currentRowChanged, this,
            &InventoryEdit::on_lstID_currentRowChanged);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &InventoryEdit::on_cmdUpdate_clicked);
    connect(m_cmdClose, &QPushButton::clicked, this, &InventoryEdit::on_cmdClose_clicked);

    // These are the actions EditState calls. begin returns false when the item is gone or locked.
    // save returns false when a check or the write failed. showStored redraws the item from the
    // database on the current material line.
    m_edit.setActions({
        .begin = [this] { return beginItemEdit(); },
        .save = [this] { return saveInventory(); },
        .cancel = [this] { m_item.cancelUpdate(); },
        .show = [this](bool editing) { showEditState(editing); },
        .stored = [this] { return storedValues(); },
        .showStored = [this] { reloadItem(m_material->currentLine()); },
    });
}

InventoryEdit::~InventoryEdit() {
    // Closing the workspace lets go of the lock of an open edit, writing nothing.
    if (m_item.isOpen()) m_item.close();
    // The order is the item recordset, then the database, then the workspace that holds both.
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void InventoryEdit::load() {
    // writeItem takes its transaction on this workspace.
    m_workspace = db::Workspace("Inventory");
    m_database = m_workspace.openDatabase(databasePath);
    m_material->setDatabase(m_database);
    const QStringList ids = readIds();
    if (ids.isEmpty()) {
        // With no ids, nothing is listed or shown, and the catalogue is not read.
        nothingToShow(kNoInventoryRecords);
        return;
    }
    {
        // Signals are blocked so that adding rows does not run on_lstID_currentRowChanged before
        // the catalogue is read and m_idRow is set.
        const QSignalBlocker quiet(m_lstID);
        m_lstID->addItems(ids);
    }
    // The catalogue is read once, for the window's life.
    m_material->readCatalogue();
    m_idRow = 0;
    {
        const QSignalBlocker quiet(m_lstID);
        m_lstID->setCurrentRow(0);
    }
    // The first item is shown directly, because the row change above was silenced.
    showItem(ids.first(), 0);
}

QStringList InventoryEdit::readIds() {
    db::Recordset rows = m_database.openRecordset("SELECT FINVID FROM INVENTORY ORDER BY FINVID",
                                                  db::RecordsetType::Snapshot);
    QStringList ids;
    for (; !rows.eof(); rows.moveNext()) ids << rows.field(0).toString();
    rows.close();
    return ids;
}

// --- Choosing an item -----------------------------------------------------------

void InventoryEdit::on_lstID_currentRowChanged(int row) {
    // A row of -1 comes from an emptied list. A row set while EditState is reselecting is ignored.
    if (row < 0 || m_edit.reselecting()) return;
    // mayLeave gets the way back to the previous row. When it refuses, m_idRow and the shown item
    // stay as they were.
    if (!m_edit.mayLeave([this] { m_lstID->setCurrentRow(m_idRow); })) return;
    // m_idRow is updated before showing, so a later refusal returns to this row.
    m_idRow = row;
    const QString id = m_lstID->item(row)->text();
    tryEngineWork([&] { showItem(id, 0); });
}

void InventoryEdit::openItemRecord(const QString& id) {
    // Only one item recordset is kept; the earlier one is closed before it is replaced.
    if (m_item.isOpen()) m_item.close();
    // This is a dynaset because beginItemEdit locks the row through it and writeItem updates it.
    m_item = m_database.openRecordset(
        "SELECT FDESCRIPT, FITEMS, FUSED FROM INVENTORY WHERE "
        "FINVID = ?",
        db::RecordsetType::Dynaset, {db::Value(id)});
}

void InventoryEdit::showItem(const QString& id, int lineRow) {
    EditState::Loading loading(m_edit);
    openItemRecord(id);
    // The id may have been removed since the list was read; itemGone shows another item instead.
    if (m_item.eof()) {
        itemGone();
        return;
    }
    db::Recordset rows = openBillRows(id);
    // The stored values start with the description, followed by every INVID row's values in query
    // order, the same as storedValues() builds them.
    EditState::StoredValues stored{m_item.field("FDESCRIPT")};
    std::vector<BillLine> lines;
    std::vector<ItemRowKey> keys;
    std::vector<std::pair<db::Value, db::Value>> itemValues;  // price and minutes by row
    m_rowOrder.clear();
    for (; !rows.eof(); rows.moveNext()) {
        appendValues(stored, rows);
        const std::int32_t findex = rows.field("FINDEX").toLong();
        const QString material = rows.field("FMATERIAL").toString();
        // Every row, placeholders included, goes into m_rowOrder in FMATERIAL, FINDEX order.
        // writeItem walks the rows in this order.
        m_rowOrder.push_back(findex);
        keys.push_back({findex, material});
        itemValues.emplace_back(rows.field("FMONEY"), rows.field("FMINPER"));
        if (!isBillOfMaterialsRow(material)) continue;  // a step's placeholder is never shown
        BillLine line;
        line.rowKey = findex;
        line.material = material;
        // Null fields become 0 or false, so a shown line never holds a null number or flag.
        line.inches = nullToDefault(rows.field("FINCHES"), db::Value::fromDouble(0)).toDouble();
        line.quantity = nullToDefault(rows.field("FQTY"), db::Value::fromLong(0)).toLong();
        line.cutSheet = nullToDefault(rows.field("FCUTSHEET"), db::Value::fromBool(false)).toBool();
        line.stripCutSheet =
            nullToDefault(rows.field("FSTRIPCUTSHEET"), db::Value::fromBool(false)).toBool();
        line.color = rows.field("FCOLOR").toString();
        lines.push_back(line);
    }
    rows.close();

    const db::Value descript = m_item.field("FDESCRIPT");
    m_txtDescript->setText(descript.toString());
    m_txtItems->setText(regional::entryText(m_item.field("FITEMS"), "0"));
    // The stock text as shown is kept, so showStoredCounts can tell whether the user has typed
    // over it.
    m_shownItems = m_txtItems->text();
    m_txtUsed->setText(regional::entryText(m_item.field("FUSED"), "0"));
    showUsable();
    // Price and minutes as the job windows read and write them: a step
    // placeholder may hold older ones.
    const int valuesRow = itemValuesRow(keys);
    // When itemValuesRow returns a negative row, both values are null and the boxes get their
    // defaults: "0" minutes and an empty price.
    const db::Value money = valuesRow < 0 ? db::Value::null() : itemValues[valuesRow].first;
    const db::Value minutes = valuesRow < 0 ? db::Value::null() : itemValues[valuesRow].second;
    m_txtTime->setText(regional::entryText(minutes, "0"));
    m_txtPrice->setText(regional::entryText(money, ""));
    // lineRow picks the current material line, such as the one the user was on before a reload.
    m_material->setLines(std::move(lines), lineRow);
    // m_id changes only once the row was found. The itemGone path shows its own item instead.
    m_id = id;
    m_edit.shown(std::move(stored));
}

db::Recordset InventoryEdit::openBillRows(const QString& id) {
    return m_database.openRecordset(
        "SELECT FINDEX, FMATERIAL, FINCHES, FQTY, FCUTSHEET, FSTRIPCUTSHEET, FCOLOR, FMONEY, "
        "FMINPER FROM INVID WHERE FINVID = ? ORDER BY FMATERIAL, FINDEX",
        db::RecordsetType::Snapshot, {db::Value(id)});
}

void InventoryEdit::appendValues(EditState::StoredValues& values, const db::Recordset& rows) {
    // Each row's values are appended after those already gathered, so the order follows the
    // recordset.
    const EditState::StoredValues row = EditState::valuesOf(rows);
    values.insert(values.end(), row.begin(), row.end());
}

// The description and the bill of materials as stored now. Not the stock
// counts: a station adds to them while the item is shown, and an edit
// starts from the counts the lock holds.
EditState::StoredValues InventoryEdit::storedValues() {
    EditState::StoredValues stored{m_item.field("FDESCRIPT")};
    db::Recordset rows = openBillRows(m_id);
    for (; !rows.eof(); rows.moveNext()) appendValues(stored, rows);
    rows.close();
    return stored;
}

void InventoryEdit::showUsable() {
    // Not a number yet counts as none, as an empty value does.
    const auto valueOf = [](const QString& text) {
        // For example, items "12" and used "" give 12, and items "abc" and used "3" give -3.
        return regional::tryToDouble(text).value_or(0.0);
    };
    m_lblUsable->setText(
        regional::numberText(valueOf(m_txtItems->text()) - valueOf(m_txtUsed->text())));
}

void InventoryEdit::reloadItem(int lineRow) {
    tryEngineWork([&] { showItem(m_id, lineRow); });
}

void InventoryEdit::itemGone() {
    ui::msgBox(kGone);
    // After the message the ids are read again and the first one shown. With none left, the window
    // closes showing nothing.
    const QStringList ids = readIds();
    if (ids.isEmpty()) {
        closeShowingNothing(kNoInventoryRecords);
        return;
    }
    {
        const QSignalBlocker quiet(m_lstID);
        m_lstID->clear();
        m_lstID->addItems(ids);
        // The row is set while signals are blocked, so the leave check in
        // on_lstID_currentRowChanged is not asked.
        m_lstID->setCurrentRow(0);
    }
    m_idRow = 0;
    showItem(ids.first(), 0);
}

// --- Editing ----------------------------------------------------------------------

void InventoryEdit::dataChanged() { m_edit.changed(); }

// A packaging station adds finished units to the stock while the item is only
// shown; the save writes the stock box, so the edit starts from the count the
// lock now holds, unless the user is typing a count of their own.
void InventoryEdit::showStoredCounts() {
    EditState::Loading loading(m_edit);
    // For example, if "10" was shown and a station has since made it 12, the box still reads "10"
    // and becomes 12. A typed "15" stays. FUSED is always refreshed.
    if (m_txtItems->text() == m_shownItems) {
        m_txtItems->setText(regional::entryText(m_item.field("FITEMS"), "0"));
        m_shownItems = m_txtItems->text();
    }
    m_txtUsed->setText(regional::entryText(m_item.field("FUSED"), "0"));
    showUsable();
}

bool InventoryEdit::beginItemEdit() {
    try {
        // The row is reopened so the lock and the counts come from it as it is stored now.
        openItemRecord(m_id);
        if (m_item.eof()) {
            itemGone();
            return false;
        }
        // When the lock holds, the stock boxes take the counts just read, and the edit begins.
        if (lockTestAndHold(m_item, m_item.bookmark())) {
            showStoredCounts();
            return true;
        }
        ui::msgBox(kLocked);
    } catch (const db::DbError& error) {
        if (error.number() == db::kErrNoCurrentRecord) {
            // Removed by another program since it was shown.
            tryEngineWork([this] { itemGone(); });
            return false;
        }
        // Other failures are reported, and the item is redrawn below as on a refused lock.
        reportEngineError(error);
    }
    // Takes back the change just made; the list is built again from the
    // stored lines, on the same line where it still exists.
    reloadItem(m_material->currentLine());
    return false;
}

void InventoryEdit::showEditState(bool editing) {
    m_cmdClose->setText(EditState::closeCaption(editing));
    m_cmdUpdate->setEnabled(editing);
}

// askSaveChanges decides whether the user may move on, with or without saving.
bool InventoryEdit::continueAction() { return m_edit.askSaveChanges(); }

void InventoryEdit::on_cmdUpdate_clicked() { saveInventory(); }

void InventoryEdit::on_cmdClose_clicked() {
    // When not editing, the button closes the window. m_closing stops closeEvent from asking about
    // saving again.
    if (!m_edit.editing()) {
        m_closing = true;
        close();
        return;
    }
    // When editing, the button works as Cancel: the edit is cancelled and the stored item is shown
    // on its first line.
    m_edit.cancel();
    reloadItem(0);
    m_material->list()->setFocus();
}

bool InventoryEdit::eventFilter(QObject* watched, QEvent* event) {
    // Only the stock box is watched. The event is still passed on afterwards.
    if (watched == m_txtItems && ui::userLeftBox(watched, event)) on_txtItems_left();
    return QWidget::eventFilter(watched, event);
}

void InventoryEdit::on_txtItems_left() {
    // An emptied box becomes "0" before the check, so it reads as no stock.
    if (m_txtItems->text().isEmpty()) m_txtItems->setText(QStringLiteral("0"));
    if (validateField(m_txtItems, "Double", "Items in Stock")) showUsable();
}

// --- Saving -------------------------------------------------------------------------

bool InventoryEdit::saveInventory() {
    // With no edit open there is nothing to save, and true lets a caller go on.
    if (!m_edit.editing()) return true;
    using Check = CurrentMaterial::LineCheck;
    // The checks run in screen order. The first failure stops the save with its message, and the
    // edit stays open.
    if (!m_material->boxesAcceptable()) return false;
    if (!m_material->checkLines({Check::Material, Check::Quantity, Check::Color})) return false;
    if (isFieldEmpty(m_txtTime, "Time per Unit")) return false;
    if (!validateField(m_txtTime, "Long", "Time per Unit")) return false;
    if (isFieldEmpty(m_txtPrice, "Price per Unit")) return false;
    if (!validateField(m_txtPrice, "Currency", "Price per Unit")) return false;
    // The stock count as leaving its box checks it; a text that is no number
    // is refused here rather than failing the write.
    if (!validateField(m_txtItems, "Double", "Items in Stock")) return false;

    // These are converted once; every line written below gets the same price and minutes.
    const db::Value money = toFieldValue(db::Value(m_txtPrice->text()), "Currency");
    const db::Value minutes = toFieldValue(db::Value(m_txtTime->text()), "Long");
    // storedLines collects the indexes of the lines appended, so a failed save can mark them
    // unstored again.
    std::vector<int> storedLines;
    try {
        writeItem(money, minutes, storedLines);
    } catch (const db::DbError& error) {
        // Nothing of the failed save is stored: its new lines are new again.
        for (int line : storedLines) m_material->lines()[line].rowKey = -1;
        // The edit stays open with the entries as typed, or ends as Cancel ends it.
        if (!keepEditAfterFailedSave(error, kSaveFailed, m_item, kLocked, "inventory.reedit")) {
            m_edit.ended();
            reloadItem(0);
        }
        return false;
    }
    m_edit.ended();
    return true;
}

void InventoryEdit::writeItem(const db::Value& money, const db::Value& minutes,
                              std::vector<int>& storedLines) {
    std::vector<BillLine>& lines = m_material->lines();
    // The commit comes only after every write below, at the end of the method.
    db::Transaction transaction(m_workspace);
    m_item.setField("FDESCRIPT", toFieldValue(db::Value(m_txtDescript->text()), "String"));
    m_item.setField("FITEMS", toFieldValue(db::Value(m_txtItems->text()), "Double"));
    // This writes the description and the stock count; FUSED is left as stored.
    m_item.update();

    std::vector<std::int32_t> added;
    db::Recordset newRows = m_database.openRecordset("INVID", db::RecordsetType::AppendOnly);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const BillLine& line = lines[i];
        // A rowKey of -1 marks a line that has no INVID row yet.
        if (line.rowKey == -1) {
            newRows.addNew();
            newRows.setField("FINVID", db::Value(m_id));
            newRows.setField("FMATERIAL", db::Value(line.material));
            newRows.setField("FINCHES", db::Value::fromDouble(line.inches));
            newRows.setField("FQTY", db::Value::fromLong(line.quantity));
            newRows.setField("FCUTSHEET", db::Value::fromBool(line.cutSheet));
            newRows.setField("FSTRIPCUTSHEET", db::Value::fromBool(line.stripCutSheet));
            // An empty colour is written as "None". Updated rows write the colour text through
            // toFieldValue instead.
            newRows.setField("FCOLOR", db::Value(line.color.isEmpty() ? "None" : line.color));
            // New lines are given step "_" and step order 0.
            newRows.setField("FSTEP", db::Value("_"));
            newRows.setField("FSTEPORDER", db::Value::fromLong(0));
            newRows.setField("FMONEY", money);
            newRows.setField("FMINPER", minutes);
            newRows.update();
            // FINDEX is the row id: the line finds its row by it from now on.
            lines[i].rowKey = static_cast<std::int32_t>(newRows.lastModified());
            storedLines.push_back(i);
            added.push_back(lines[i].rowKey);
        } else {
            // Every stored line is rewritten by its FINDEX on each save, changed or not.
            m_database.execute(
                "UPDATE INVID SET FMONEY = ?, FMINPER = ?, FMATERIAL = ?, FINCHES = ?, FQTY = ?, "
                "FCUTSHEET = ?, FSTRIPCUTSHEET = ?, FCOLOR = ? WHERE FINDEX = ?",
                {money, minutes, db::Value(line.material), db::Value::fromDouble(line.inches),
                 db::Value::fromLong(line.quantity), db::Value::fromBool(line.cutSheet),
                 db::Value::fromBool(line.stripCutSheet),
                 toFieldValue(db::Value(line.color), "String"), db::Value::fromLong(line.rowKey)});
        }
    }
    newRows.close();

    // The rows that left the bill of materials, as they stand now: a row
    // removed meanwhile is skipped, a step changed meanwhile is walked as it is.
    std::map<std::int32_t, ItemRow> present;
    // The rows are read again inside the transaction, so rows removed by others since the item was
    // shown drop out.
    db::Recordset current =
        m_database.openRecordset("SELECT FINDEX, FMATERIAL, FSTEP FROM INVID WHERE FINVID = ?",
                                 db::RecordsetType::Snapshot, {db::Value(m_id)});
    for (; !current.eof(); current.moveNext()) {
        const std::int32_t findex = current.field(0).toLong();
        present[findex] = {findex, current.field(1).toString(), current.field(2).toString()};
    }
    current.close();
    std::vector<ItemRow> walked;
    // The shown rows come first, then the ones just added. For example, shown [5, 7, 9] with added
    // [12] walks 5, 7, 9, 12, skipping any key missing from present.
    std::vector<std::int32_t> order = m_rowOrder;
    order.insert(order.end(), added.begin(), added.end());
    for (std::int32_t findex : order)
        if (auto found = present.find(findex); found != present.end())
            walked.push_back(found->second);
    std::vector<std::int32_t> kept;
    // kept holds every line's key, all of them stored by now.
    for (const BillLine& line : lines) kept.push_back(line.rowKey);
    // There is one action per walked row, taken by the same index.
    const std::vector<LeftRowAction> actions = walkLeftRows(walked, kept);
    std::vector<std::int32_t> remaining;
    for (size_t i = 0; i < walked.size(); ++i) {
        const db::Value findex = db::Value::fromLong(walked[i].findex);
        switch (actions[i]) {
            case LeftRowAction::Keep:
                break;
            case LeftRowAction::Delete:
                m_database.execute("DELETE FROM INVID WHERE FINDEX = ?", {findex});
                // continue leaves a deleted row out of remaining, so it drops from m_rowOrder.
                continue;
            case LeftRowAction::MakePlaceholder:
                m_database.execute(
                    "UPDATE INVID SET FMATERIAL = NULL, FINCHES = 0, FQTY = 0, FCUTSHEET = ?, "
                    "FSTRIPCUTSHEET = ?, FCOLOR = ? WHERE FINDEX = ?",
                    {db::Value::fromBool(false), db::Value::fromBool(false), db::Value("None"),
                     findex});
                break;
        }
        remaining.push_back(walked[i].findex);
    }
    transaction.commit();
    // m_rowOrder changes only after the commit. The next save walks the kept rows and the
    // placeholders.
    m_rowOrder = remaining;
}

void InventoryEdit::closeEvent(QCloseEvent* event) {
    // No question is asked when the Close button already found no edit, or when the window shows
    // nothing.
    if (!m_closing && !foundNothing()) {
        {
            // What the boxes hold reaches its line; their normal form is no change.
            std::optional<EditState::Loading> quiet;
            // When not editing, the boxes are stored under Loading, so this does not begin an
            // edit. During an edit, what they hold counts as a change.
            if (!m_edit.editing()) quiet.emplace(m_edit);
            m_material->storeBoxes();
        }
        // A refusal ignores the close event, and the window stays open.
        if (!continueAction()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace supervisor
