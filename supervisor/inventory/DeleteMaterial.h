#pragma once

#include "supervisor/common/RemovalList.h"

namespace supervisor {

// "Remove Material(s)" (DeleteMaterial): removes the chosen materials from
// the catalogue, every row of each name, in one transaction of the workspace
// "DeleteMaterial"; none when an inventory item uses one of them. Cutting
// records and instance lines keep the name: they record what was cut.
class DeleteMaterial : public RemovalList {
    Q_OBJECT

public:
    explicit DeleteMaterial(QWidget* parent = nullptr);

protected:
    QStringList readLines(db::Database& database) override;
    // The refusal naming the items that use the first chosen material in
    // use; empty when no item uses any of them.
    QString inUse(db::Database& database, const QStringList& chosen) override;
    void removeLines(db::Database& database, const QStringList& chosen) override;
};

}  // namespace supervisor
