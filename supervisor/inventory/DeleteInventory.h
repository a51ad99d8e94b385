#pragma once

#include "supervisor/common/RemovalList.h"

namespace supervisor {

// "Remove Inventory" (DeleteInventory): removes the chosen items, each with
// its INVENTORY row and all its INVID rows, in one transaction of the
// workspace "DeleteInventory". An item that a job still makes is never
// removed; its material-instance lines stay.
class DeleteInventory : public RemovalList {
    Q_OBJECT

public:
    explicit DeleteInventory(QWidget* parent = nullptr);

protected:
    QStringList readLines(db::Database& database) override;
    // The refusal naming the jobs of the first chosen item that a job
    // makes; empty when no job makes any of them.
    QString inUse(db::Database& database, const QStringList& chosen) override;
    void removeLines(db::Database& database, const QStringList& chosen) override;
    void removalFailed(const db::DbError& error) override;
};

}  // namespace supervisor
