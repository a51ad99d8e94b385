#pragma once

#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

class QLineEdit;

namespace supervisor {

class CurrentMaterial;

// "New Inventory ID" (NewInventory): a new item with its bill of materials,
// every line unassigned to a step and the price and minutes on every line,
// written in one transaction of the workspace "Inventory". Closes without a
// message once written; a refused or failed press leaves every entry.
class NewInventory : public QWidget {
    Q_OBJECT

public:
    explicit NewInventory(QWidget* parent = nullptr);
    ~NewInventory() override;

    // Opens the workspace, reads the catalogue and shows one empty line.
    void load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_cmdCreate_clicked();
    void on_txtItems_left();
    // The checks of Add Inventory up to the lines, in their order.
    bool checkEntries();
    bool idTaken();
    // Writes the item; false after saying why.
    bool createItem();

    db::Workspace m_workspace;
    db::Database m_database;

    QLineEdit* m_txtInvid = nullptr;
    QLineEdit* m_txtDescript = nullptr;
    QLineEdit* m_txtItems = nullptr;
    QLineEdit* m_txtPrice = nullptr;
    QLineEdit* m_txtTime = nullptr;
    CurrentMaterial* m_material = nullptr;
};

}  // namespace supervisor
