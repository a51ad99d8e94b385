/*
 * Creates a new inventory item: an id, a description, a stock count and a bill of materials taken
 * from the CurrentMaterial panel, with the typed price and minutes copied onto every material
 * line. load must run first, because it opens the private workspace and database that idTaken and
 * createItem use and hands that database to the panel. Add Inventory runs checkEntries, which
 * stops at the first failing entry, and then createItem, which tests the id again inside a
 * transaction and inserts one INVENTORY row and one INVID row per line. The Add path closes the
 * window only when both succeed.
 */
#include "supervisor/inventory/NewInventory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/inventory/CurrentMaterial.h"

namespace supervisor {

namespace {

const QString kExists = QStringLiteral("Inventory ID already exists.  Please choose another ID.");
const QString kFailed = QStringLiteral("Unable to create Inventory ID.  Please try again later.");

// Typed-length caps that the constructor applies to the id and description boxes.
constexpr int kIdLength = 10;
constexpr int kDescriptionLength = 30;

}  // namespace

NewInventory::NewInventory(QWidget* parent) : QWidget(parent) {
    setObjectName("NewInventory");
    setWindowTitle("New Inventory ID");
    ui::setChildDesign(this, {8400, 5400, ui::Border::Fixed});

    m_txtInvid = ui::named<QLineEdit>(this, "txtInvid");
    m_txtDescript = ui::named<QLineEdit>(this, "txtDescript");
    m_txtItems = ui::named<QLineEdit>(this, "txtItems");
    m_txtPrice = ui::named<QLineEdit>(this, "txtPrice");
    m_txtTime = ui::named<QLineEdit>(this, "txtTime");
    // The panel has no database or catalogue until load gives it them.
    m_material = new CurrentMaterial({}, this);
    auto* cmdCreate = ui::named<QPushButton>(this, "cmdCreate", "Add Inventory");
    auto* cmdCancel = ui::named<QPushButton>(this, "cmdCancel", "Cancel");

    auto* values = new QGridLayout;
    values->addWidget(ui::labelFor(m_txtInvid, "Inventory ID:"), 0, 0);
    values->addWidget(m_txtInvid, 0, 1);
    values->addWidget(ui::labelFor(m_txtDescript, "Description:"), 0, 2);
    values->addWidget(m_txtDescript, 0, 3);
    values->addWidget(ui::labelFor(m_txtItems, "Total Items in Stock:"), 1, 0);
    values->addWidget(m_txtItems, 1, 1);
    values->addWidget(ui::labelFor(m_txtPrice, "Price per Unit:"), 1, 2);
    values->addWidget(m_txtPrice, 1, 3);
    values->addWidget(ui::labelFor(m_txtTime, "Time per Unit:"), 2, 2);
    auto* time = new QHBoxLayout;
    time->addWidget(m_txtTime);
    time->addWidget(new QLabel("Minutes", this));
    values->addLayout(time, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCreate);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    // Stretch factor 1 gives the material panel all the spare height, so the fields and buttons
    // stay compact.
    layout->addWidget(m_material, 1);
    layout->addLayout(buttons);

    // Reading order: the id and description, then stock and price, then time.
    setTabOrder(m_txtInvid, m_txtDescript);
    setTabOrder(m_txtDescript, m_txtItems);
    setTabOrder(m_txtItems, m_txtPrice);
    setTabOrder(m_txtPrice, m_txtTime);
    setTabOrder(m_txtTime, m_material);

    ui::lengthLimit(m_txtInvid, kIdLength);
    ui::lengthLimit(m_txtDescript, kDescriptionLength);
    ui::numericEntry(m_txtItems);
    // Lets eventFilter see the stock box's events, which is how leaving the box is detected.
    m_txtItems->installEventFilter(this);
    connect(cmdCreate, &QPushButton::clicked, this, &NewInventory::on_cmdCreate_clicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

// The database is closed before the workspace it was opened from. The guards let a window that was
// never loaded close nothing.
NewInventory::~NewInventory() {
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void NewInventory::load() {
    m_workspace = db::Workspace("Inventory");
    m_database = m_workspace.openDatabase(databasePath);
    m_material->setDatabase(m_database);
    m_material->readCatalogue();
    // One empty BillLine gives the panel a first line to fill in.
    m_material->setLines({BillLine{}});
}

bool NewInventory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtItems && ui::userLeftBox(watched, event)) on_txtItems_left();
    // The base result is passed on, so the event keeps its normal handling after the check.
    return QWidget::eventFilter(watched, event);
}

void NewInventory::on_txtItems_left() {
    // Left empty it counts 0; never visited it stays empty and is stored so.
    if (m_txtItems->text().isEmpty()) m_txtItems->setText(QStringLiteral("0"));
}

// The order is: id present, price present and a valid Currency, time present and a valid Long, no
// quote in the id or description, id unused, then the panel's boxes and lines. The description and
// stock count may stay empty.
bool NewInventory::checkEntries() {
    if (isFieldEmpty(m_txtInvid, "inventory ID")) {
        m_txtInvid->setFocus();
        return false;
    }
    if (isFieldEmpty(m_txtPrice, "Price per Unit")) {
        m_txtPrice->setFocus();
        return false;
    }
    if (!validateField(m_txtPrice, "Currency", "Price per Unit")) return false;
    if (isFieldEmpty(m_txtTime, "Time per Unit")) {
        m_txtTime->setFocus();
        return false;
    }
    if (!validateField(m_txtTime, "Long", "Time per Unit")) return false;
    if (!checkNoQuote(m_txtInvid->text(), "inventory ID")) {
        m_txtInvid->setFocus();
        return false;
    }
    if (!checkNoQuote(m_txtDescript->text(), "Description")) {
        m_txtDescript->setFocus();
        return false;
    }
    bool taken = false;
    // A failed lookup stops the press with false, just as a taken id does.
    if (!tryEngineWork([&] { taken = idTaken(); })) return false;
    if (taken) {
        ui::msgBox(kExists);
        m_txtInvid->setFocus();
        return false;
    }
    using Check = CurrentMaterial::LineCheck;
    return m_material->boxesAcceptable() &&
           m_material->checkLines({Check::Material, Check::Color, Check::Quantity});
}

// Any row with exactly the typed id text counts as taken; the text is not trimmed here.
bool NewInventory::idTaken() {
    db::Recordset rows =
        m_database.openRecordset("SELECT 1 FROM INVENTORY WHERE FINVID = ?",
                                 db::RecordsetType::Snapshot, {db::Value(m_txtInvid->text())});
    const bool found = !rows.eof();
    rows.close();
    return found;
}

void NewInventory::on_cmdCreate_clicked() {
    // Short-circuit: nothing is written unless every check has passed.
    if (!checkEntries() || !createItem()) return;
    close();
}

bool NewInventory::createItem() {
    const db::Value id(m_txtInvid->text());
    const db::Value price = db::Value::fromCurrency(regional::toCurrency(m_txtPrice->text()));
    // The minutes are parsed as a whole number and stored as a double. For example, "15" becomes
    // 15 and is stored as 15.0.
    const db::Value minutes = db::Value::fromDouble(regional::toLong(m_txtTime->text()));
    try {
        db::Transaction transaction(m_workspace);
        // Again under the write lock: another office may have taken the id.
        if (idTaken()) {
            transaction.rollback();
            ui::msgBox(kExists);
            m_txtInvid->setFocus();
            return false;
        }
        // The stock text is converted for a Double field. A box the user never visited is still
        // empty at this point.
        m_database.execute("INSERT INTO INVENTORY (FINVID, FDESCRIPT, FITEMS) VALUES (?, ?, ?)",
                           {id, toFieldValue(db::Value(m_txtDescript->text()), "String"),
                            toFieldValue(db::Value(m_txtItems->text()), "Double")});
        // Every line carries the same price and minutes. Step "_" with order 0 marks the line as
        // unassigned, which are the same values StepsEdit writes when a material leaves a step.
        for (const BillLine& line : m_material->lines())
            m_database.execute(
                "INSERT INTO INVID (FINVID, FMATERIAL, FINCHES, FQTY, FCUTSHEET, FSTRIPCUTSHEET, "
                "FCOLOR, FMONEY, FMINPER, FSTEP, FSTEPORDER) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {id, db::Value(line.material), db::Value::fromDouble(line.inches),
                 db::Value::fromLong(line.quantity), db::Value::fromBool(line.cutSheet),
                 db::Value::fromBool(line.stripCutSheet),
                 toFieldValue(db::Value(line.color), "String"), price, minutes, db::Value("_"),
                 db::Value::fromLong(0)});
        // Commit comes only after every insert, so the item and its lines appear together.
        transaction.commit();
        return true;
    } catch (const db::DbError& error) {
        // Rolled back: no row of the new item remains.
        reportEngineError(error, kFailed);
        return false;
    }
}

}  // namespace supervisor
