#include "supervisor/inventory/ItemRows.h"

#include <algorithm>

#include "platform/db/Recordset.h"

namespace supervisor {

bool isBillOfMaterialsRow(const QString& material) { return !material.isEmpty(); }

bool isUnassignedStep(const QString& step) {
    const QString trimmed = step.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("_");
}

std::vector<LeftRowAction> walkLeftRows(const std::vector<ItemRow>& rows,
                                        const std::vector<std::int32_t>& kept) {
    std::vector<LeftRowAction> actions(rows.size(), LeftRowAction::Keep);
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

PricingUnit pricingUnit(db::Database& database, const QString& material) {
    db::Recordset prices = database.openRecordset(
        QStringLiteral("SELECT COUNT(*), SUM(FINCHES) FROM MATIND WHERE FMATERIAL = ?"),
        db::RecordsetType::Snapshot, {db::Value(material)});
    const bool listed = prices.field(0).toLong() > 0;
    const db::Value perInch = prices.field(1);
    prices.close();
    if (!listed) return PricingUnit::NotInCatalogue;
    return !perInch.isNull() && perInch.toDouble() != 0.0 ? PricingUnit::PerInch
                                                          : PricingUnit::PerItem;
}

}  // namespace supervisor
