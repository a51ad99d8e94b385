/*
 * Formats stored numbers and dates in a picture, returning empty text for a Null or empty value
 * before any conversion.
 */
#include "supervisor/documents/StoredValueTexts.h"

#include "core/Regional.h"

namespace supervisor {

QString pictureText(const db::Value& value, const QString& picture) {
    if (value.isNull() || value.isEmpty()) return {};
    // A Single goes through its 7-digit text first: 0.35f becomes 0.35, not 0.3499999940395355.
    const double number = value.kind() == db::Value::Kind::Single
                              ? QString::number(value.toSingle(), 'g', 7).toDouble()
                              : value.toDouble();
    return regional::formatNumber(number, picture);
}

QString dateText(const db::Value& value, const QString& picture) {
    if (value.isNull() || value.isEmpty()) return {};
    return regional::formatDate(value.toDate(), picture);
}

}  // namespace supervisor
