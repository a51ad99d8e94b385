/*
 * Builds the colour list handed from the dialogs to the job documents, and turns it into the lines
 * they print. The list is kept in one function-local static that each Print overwrites.
 */
#include "supervisor/documents/ColorUnits.h"

namespace supervisor {

namespace {

const QString kNone = QStringLiteral("None");

// Only numeric variants count, so a units text of "0" from a dialog never forms the marker.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

}  // namespace

ColorUnits ColorUnits::fromEntries(const QStringList& colors, const QStringList& units) {
    if (colors.isEmpty()) return noColor();
    std::vector<Row> rows;
    for (qsizetype i = 0; i < colors.size(); ++i)
        rows.push_back({colors[i], i < units.size() ? QVariant(units[i]) : QVariant()});
    rows.push_back({});
    return ColorUnits(std::move(rows));
}

ColorUnits ColorUnits::noColor() { return ColorUnits({{}, {kNone, 0}}); }

bool ColorUnits::isNoColorMarker() const {
    // The marker needs a row 1, so a shorter list is never the marker.
    if (m_rows.size() < 2) return false;
    const Row& marker = m_rows[1];
    return marker.color.typeId() == QMetaType::QString && marker.color.toString() == kNone &&
           isNumber(marker.units) && marker.units.toDouble() == 0;
}

QStringList ColorUnits::lines() const {
    QStringList lines;
    if (isNoColorMarker()) return lines;
    for (const Row& row : m_rows) {
        const QString color = row.color.isNull() ? QString() : row.color.toString();
        // Rows without a colour, such as the trailing empty row, print nothing. A colour with null
        // units prints "colour:  ".
        if (color.isEmpty()) continue;
        lines << color + QStringLiteral(":  ") +
                     (row.units.isNull() ? QString() : row.units.toString());
    }
    return lines;
}

ColorUnits& colorUnits() {
    // Created on first call with no rows, so lines() stays empty until a Print fills it.
    static ColorUnits list;
    return list;
}

}  // namespace supervisor
