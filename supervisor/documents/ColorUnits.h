#pragma once

#include <vector>

#include <QStringList>
#include <QVariant>

namespace supervisor {

// colorUnits: the colour list the bill-of-materials dialogs hand to the job
// documents. Rows count from 0; each holds a colour (column 1) and a number
// of units (column 2), each cell empty (a null QVariant), a text or a
// number. The dialogs put n entries in rows 0 to n - 1, as typed, and leave
// row n empty; with no entry they make the no-colour marker: row 0 empty and
// row 1 the colour "None" with the number 0.
class ColorUnits {
public:
    struct Row {
        QVariant color;
        QVariant units;
        bool operator==(const Row&) const = default;
    };

    ColorUnits() = default;
    explicit ColorUnits(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    // What a dialog's Print makes of its two lists: the entries, top first,
    // and an empty row after them; the no-colour marker when there is none.
    static ColorUnits fromEntries(const QStringList& colors, const QStringList& units);
    static ColorUnits noColor();

    const std::vector<Row>& rows() const { return m_rows; }

    // Whether row 1 is the no-colour marker: the text "None" and the number
    // 0 (units typed as the text "0" are an entry, not the marker).
    bool isNoColorMarker() const;
    // The lines the documents print: "colour:  units" for each row that
    // holds a colour, in row order; none for the marker.
    QStringList lines() const;

    bool operator==(const ColorUnits&) const = default;

private:
    std::vector<Row> m_rows;
};

// The one list of the process: each Print of a bill-of-materials dialog
// replaces it; the project order, cut sheet and strip cut sheet read it when
// they draw, so an open preview shows the list of the last Print.
ColorUnits& colorUnits();

}  // namespace supervisor
