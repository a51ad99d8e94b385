/*
 * Runs the shared window that puts a chosen inventory item under a new id. load opens the design's
 * workspace and lists every INVENTORY id in cmbID. OK checks Text1, disables the window and calls
 * runOk, which hands the chosen and new ids to the derived writeNewId inside one transaction, but
 * only after idExists finds the new id free within it. m_unload decides whether a close asks the
 * design's question: it is set when load lists no ids, by Cancel, after a successful OK, and once
 * closeEvent lets the window go.
 */
#include "supervisor/inventory/InventoryIdWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"

namespace supervisor {

namespace {

// The most characters Text1 accepts, set in the constructor.
constexpr int kIdLength = 10;

}  // namespace

InventoryIdWindow::InventoryIdWindow(Design design, QWidget* parent)
    : QWidget(parent), m_design(std::move(design)) {
    setObjectName(m_design.objectName);
    setWindowTitle(m_design.caption);
    ui::setChildDesign(this, {4200, 1800, ui::Border::Fixed});

    m_cmbID = ui::named<QComboBox>(this, "cmbID");
    m_text1 = ui::named<QLineEdit>(this, "Text1");
    auto* command1 = ui::named<QPushButton>(this, "Command1", "OK");
    auto* command2 = ui::named<QPushButton>(this, "Command2", "Cancel");
    auto* idLabel = new QLabel(m_design.idLabel, this);
    idLabel->setBuddy(m_cmbID);
    auto* newLabel = new QLabel("New ID:", this);
    newLabel->setBuddy(m_text1);

    auto* boxes = new QGridLayout;
    boxes->addWidget(idLabel, 0, 0);
    boxes->addWidget(m_cmbID, 0, 1);
    boxes->addWidget(newLabel, 1, 0);
    boxes->addWidget(m_text1, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);

    ui::lengthLimit(m_text1, kIdLength);
    ui::selectAllOnFocus(m_text1);
    connect(command1, &QPushButton::clicked, this, &InventoryIdWindow::on_Command1_clicked);
    connect(command2, &QPushButton::clicked, this, &InventoryIdWindow::on_Command2_clicked);
}

// The database is closed before the workspace it came from, each only when load opened it.
InventoryIdWindow::~InventoryIdWindow() {
    if (m_database.isOpen()) m_database.close();
    if (m_workspace.isSet()) m_workspace.close();
}

void InventoryIdWindow::load() {
    m_workspace = db::Workspace(m_design.workspace);
    m_database = m_workspace.openDatabase(databasePath);
    db::Recordset rows = m_database.openRecordset("SELECT FINVID FROM INVENTORY ORDER BY FINVID",
                                                  db::RecordsetType::Snapshot);
    QStringList ids;
    for (; !rows.eof(); rows.moveNext()) ids << rows.field(0).toString();
    rows.close();
    // Without items the list stays empty and the window closes without asking.
    m_unload = ids.isEmpty();
    m_cmbID->addItems(ids);
    if (!ids.isEmpty()) m_cmbID->setCurrentIndex(0);
}

// Any INVENTORY row with the id counts; the snapshot is closed before returning.
bool InventoryIdWindow::idExists(const QString& id) {
    db::Recordset rows = m_database.openRecordset("SELECT 1 FROM INVENTORY WHERE FINVID = ?",
                                                  db::RecordsetType::Snapshot, {db::Value(id)});
    const bool found = !rows.eof();
    rows.close();
    return found;
}

// A blank Text1 stops here. The window stays disabled while runOk works, so no second OK or Cancel
// can start meanwhile; on success Cancel's handler closes it without the question.
void InventoryIdWindow::on_Command1_clicked() {
    if (isFieldEmpty(m_text1, "New Inventory ID")) return;
    // Only a design with a nothingListed text refuses an empty list; any other design goes on with
    // an empty chosen id.
    if (m_cmbID->count() == 0 && !m_design.nothingListed.isEmpty()) {
        ui::msgBox(m_design.nothingListed);
        return;
    }
    setEnabled(false);
    const bool done = runOk(m_cmbID->currentText(), m_text1->text());
    setEnabled(true);
    if (done) on_Command2_clicked();
}

// With testFirst the id is tested once outside the transaction, where a failed engine call ends OK
// with false, and once more inside it. Example: a free id is tested twice and then written; an id
// that either test finds taken skips the writes and reaches the exists message.
bool InventoryIdWindow::runOk(const QString& chosenId, const QString& newId) {
    const QString exists =
        QStringLiteral("Cannot %1 Job Number:\r-The New Job Number already exists")
            .arg(m_design.verb);
    bool taken = false;
    if (m_design.testFirst && !tryEngineWork([&] { taken = idExists(newId); })) return false;
    try {
        if (!taken) {
            db::Transaction transaction(m_workspace);
            // Under the write lock no other office can take the id before the
            // writes end.
            taken = idExists(newId);
            // A taken id leaves this scope without a commit, so writeNewId never runs in this
            // transaction.
            if (!taken) {
                writeNewId(m_database, chosenId, newId);
                transaction.commit();
                return true;
            }
        }
    } catch (const db::DbError& error) {
        // Rolled back: no row carries the new id.
        reportEngineError(error, QStringLiteral("Cannot %1 Job Number.\r"
                                                "-Another user may be editing the selected "
                                                "record(s).\rPlease try again later.")
                                     .arg(m_design.verb));
        return false;
    }
    ui::msgBox(exists);
    return false;
}

void InventoryIdWindow::on_Command2_clicked() {
    m_unload = true;
    close();
}

// The question defaults to No, and No keeps the window open; m_unload is then set so a repeated
// close event does not ask again.
void InventoryIdWindow::closeEvent(QCloseEvent* event) {
    if (!m_unload && ui::msgBox(m_design.closeQuestion, ui::Buttons::YesNo, ui::Icon::None,
                                ui::Answer::No) == ui::Answer::No) {
        event->ignore();
        return;
    }
    m_unload = true;
    QWidget::closeEvent(event);
}

}  // namespace supervisor
