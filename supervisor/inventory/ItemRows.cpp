/*
 * Applies the INVID row rules to plain values: whether a row has a material or a step, what the
 * editor's save does with each row it no longer keeps, how the steps editor splits held rows, and
 * how MATIND prices a material.
 */
#include "supervisor/inventory/ItemRows.h"

#include <algorithm>

#include "platform/db/Recordset.h"

namespace supervisor {

bool isBillOfMaterialsRow(const QString& material) { return !material.isEmpty(); }

bool isUnassignedStep(const QString& step) {
    const QString trimmed = step.trimmed();
    // Whitespace is trimmed first, so " _ " also belongs to no step.
    return trimmed.isEmpty() || trimmed == QLatin1String("_");
}

std::vector<LeftRowAction> walkLeftRows(const std::vector<ItemRow>& rows,
                                        const std::vector<std::int32_t>& kept) {
    std::vector<LeftRowAction> actions(rows.size(), LeftRowAction::Keep);
    // present marks the rows the walk has not deleted, so a row deleted earlier no longer holds
    // its step for later rows. Example: unkept rows A then B of step Cut: A sees B present and is
    // deleted, while B finds no holder and becomes the placeholder.
    std::vector<bool> present(rows.size(), true);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (std::find(kept.begin(), kept.end(), rows[i].findex) != kept.end()) continue;
        bool shared = false;
        if (!isUnassignedStep(rows[i].step)) {
            for (size_t j = 0; j < rows.size() && !shared; ++j)
                shared = j != i && present[j] && rows[j].findex != rows[i].findex &&
                         rows[j].step == rows[i].step;
        }
        if (isUnassignedStep(rows[i].step) || shared) {
            actions[i] = LeftRowAction::Delete;
            present[i] = false;
        } else {
            actions[i] = LeftRowAction::MakePlaceholder;
        }
    }
    return actions;
}

StepLists stepLists(const std::vector<ItemRow>& held) {
    StepLists lists;
    size_t i = 0;
    // Example: steps _, Cut, Cut, Sand, Cut give one unassigned row and the list Cut, Sand, Cut.
    for (; i < held.size() && isUnassignedStep(held[i].step); ++i)
        lists.unassigned.push_back(held[i]);
    for (; i < held.size(); ++i)
        if (lists.steps.isEmpty() || held[i].step != held[i - 1].step) lists.steps << held[i].step;
    return lists;
}

std::vector<ItemRow> stepMaterials(const std::vector<ItemRow>& held, const QString& step) {
    std::vector<ItemRow> rows;
    for (const ItemRow& row : held)
        if (row.step == step && isBillOfMaterialsRow(row.material)) rows.push_back(row);
    return rows;
}

int stepPosition(const QStringList& steps, const QString& step) {
    // indexOf gives -1 for a missing name, which becomes 0.
    return static_cast<int>(steps.indexOf(step)) + 1;
}

PricingUnit pricingUnit(db::Database& database, const QString& material) {
    db::Recordset prices = database.openRecordset(
        QStringLiteral("SELECT COUNT(*), SUM(FINCHES) FROM MATIND WHERE FMATERIAL = ?"),
        db::RecordsetType::Snapshot, {db::Value(material)});
    // COUNT(*) always yields a row; SUM is null when no row matches.
    const bool listed = prices.field(0).toLong() > 0;
    const db::Value perInch = prices.field(1);
    prices.close();
    if (!listed) return PricingUnit::NotInCatalogue;
    return !perInch.isNull() && perInch.toDouble() != 0.0 ? PricingUnit::PerInch
                                                          : PricingUnit::PerItem;
}

}  // namespace supervisor
