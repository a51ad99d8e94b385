#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/EditState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Activation.h"
#include "supervisor/inventory/CurrentMaterial.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace supervisor {

// "Inventory Database" (inventoryEdit): every inventory id, and for the
// chosen item its description, stock, minutes and price per unit and its
// bill of materials, all editable but the reserved items.
//
// The first change locks the item's INVENTORY row in the window's own
// workspace "Inventory", against every other window and program, until
// Update, Cancel, No at the save question or closing. Update writes the item
// row and its bill of materials in one short transaction of that workspace,
// and keeps the item's steps: a removed material's row is deleted, or kept as
// its step's placeholder when it held the step alone.
class InventoryEdit : public QWidget, public ui::ActivatedChild {
    Q_OBJECT

public:
    explicit InventoryEdit(QWidget* parent = nullptr);
    ~InventoryEdit() override;

    // Opens the workspace and reads the ids and materials; with no item,
    // the window says so when it is activated and closes.
    void load();

    // True when the shown item may be left: nothing pending, or the
    // pending edit saved or discarded at the question.
    bool continueAction();
    // A shown value was changed: the first change opens the edit.
    void dataChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList readIds();
    void on_lstID_currentRowChanged(int row);
    // Shows an item as stored, with line `lineRow` of its bill of materials.
    void showItem(const QString& id, int lineRow);
    // The shown item again, as stored.
    void reloadItem(int lineRow);
    // The shown id has no item any more: the ids again, from the first.
    void itemGone();
    void openItemRecord(const QString& id);
    // The item's rows of INVID in the order shown and walked.
    db::Recordset openBillRows(const QString& id);
    static void appendValues(EditState::StoredValues& values, const db::Recordset& rows);
    EditState::StoredValues storedValues();
    bool beginItemEdit();
    void showStoredCounts();
    void showEditState(bool editing);
    bool saveInventory();
    void writeItem(const db::Value& money, const db::Value& minutes, std::vector<int>& storedLines);
    void on_cmdUpdate_clicked();
    void on_cmdClose_clicked();
    void on_txtItems_left();
    void showUsable();

    db::Workspace m_workspace;
    db::Database m_database;
    db::Recordset m_item;  // the item's INVENTORY row; in edit while an edit is open
    EditState m_edit;

    bool m_closing = false;  // closing without a question
    int m_idRow = -1;        // the shown entry of lstID
    QString m_shownItems;    // the stock as shown, before any typing
    QString m_id;            // its id
    // The item's INVID rows as loaded, in the order the save walks them.
    std::vector<std::int32_t> m_rowOrder;

    QListWidget* m_lstID = nullptr;
    QLineEdit* m_txtDescript = nullptr;
    QLineEdit* m_txtItems = nullptr;
    QLineEdit* m_txtUsed = nullptr;
    QLabel* m_lblUsable = nullptr;
    QLineEdit* m_txtTime = nullptr;
    QLineEdit* m_txtPrice = nullptr;
    CurrentMaterial* m_material = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

}  // namespace supervisor
