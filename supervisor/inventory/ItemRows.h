#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/db/Database.h"

// The rules of an inventory item's INVID rows, on plain row values, shared by
// the inventory windows. A row with a material is a bill-of-materials row; a
// row without one only keeps a step that has no material (a step
// placeholder). A row whose step is "_" or empty belongs to no step.
namespace supervisor {

// An item's row as the rules see it.
struct ItemRow {
    std::int32_t findex = 0;
    QString material;  // empty for a step placeholder
    QString step;
};

bool isBillOfMaterialsRow(const QString& material);
bool isUnassignedStep(const QString& step);

// What the item editor's save does with a row of the item.
enum class LeftRowAction {
    Keep,             // a line of the bill of materials
    Delete,           // unassigned, or its step is held by another row
    MakePlaceholder,  // the last row of its step: it keeps the step
};

// The walk over an item's rows after its bill of materials was written:
// every row whose FINDEX is not in `kept` is deleted, or becomes its step's
// placeholder when no other row still present holds that exact step. Rows
// are walked in the given order, so of two removed rows of one step the
// first is deleted and the second keeps the step.
std::vector<LeftRowAction> walkLeftRows(const std::vector<ItemRow>& rows,
                                        const std::vector<std::int32_t>& kept);

// How the catalogue prices a material, by name as the file compares names.
enum class PricingUnit {
    PerInch,  // the per-inch flags of its MATIND rows add up to non-zero
    PerItem,
    NotInCatalogue,  // no MATIND row of that name
};
PricingUnit pricingUnit(db::Database& database, const QString& material);

}  // namespace supervisor
