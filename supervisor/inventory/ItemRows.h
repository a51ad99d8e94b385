#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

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

// What the steps editor lists of an item's rows, taken in the order it
// holds them (ascending step position, rows without one first).
struct StepLists {
    // The leading rows of no step, up to the first row of any other step.
    std::vector<ItemRow> unassigned;
    // The remaining rows cut into runs of one exact step name, one entry
    // per run: a name in two separated runs is listed twice.
    QStringList steps;
};
StepLists stepLists(const std::vector<ItemRow>& held);
// The rows of a step (its exact name) that hold a material, in held order.
std::vector<ItemRow> stepMaterials(const std::vector<ItemRow>& held, const QString& step);
// The 1-based position of the first entry of a name in the step list; 0
// when it is not listed.
int stepPosition(const QStringList& steps, const QString& step);

// How the catalogue prices a material, by name as the file compares names.
enum class PricingUnit {
    PerInch,  // the per-inch flags of its MATIND rows add up to non-zero
    PerItem,
    NotInCatalogue,  // no MATIND row of that name
};
PricingUnit pricingUnit(db::Database& database, const QString& material);

}  // namespace supervisor
