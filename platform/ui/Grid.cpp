/*
 * Presents a table widget as a grid whose row 0 is the table header and whose data rows start at
 * 1. Every grid row number is shifted down by one before it reaches the table. setFormatString
 * fixes the columns, their headings and one alignment mark per column, which makeItem consults for
 * each new cell. Column widths go through twips conversion.
 */
#include "platform/ui/Grid.h"

#include <QHeaderView>
#include <QStringList>

#include "platform/ui/EntryFilter.h"
#include "platform/ui/FillParent.h"
#include "platform/ui/Twips.h"

namespace ui {

namespace {

constexpr int kHeadingPadding = 12;  // pixels around a heading text

bool isAlignMark(QChar ch) {
    return ch == QLatin1Char('<') || ch == QLatin1Char('>') || ch == QLatin1Char('^');
}

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(1, 2, parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    for (int col = 0; col < columnCount(); ++col)
        setHorizontalHeaderItem(col, new QTableWidgetItem(QString()));
    // One null mark per starting column, so cells are aligned by content until a format is set.
    m_alignMarks = {QChar(), QChar()};
}

Qt::Alignment Grid::alignmentFor(int col, const QString& text) const {
    // Columns beyond the marks, or with a null mark, are aligned by their text.
    const QChar mark = col < m_alignMarks.size() ? m_alignMarks[col] : QChar();
    if (mark == QLatin1Char('<')) return Qt::AlignLeft | Qt::AlignVCenter;
    if (mark == QLatin1Char('>')) return Qt::AlignRight | Qt::AlignVCenter;
    if (mark == QLatin1Char('^')) return Qt::AlignHCenter | Qt::AlignVCenter;
    // For example, "12.5" goes right and "North" left, as readsAsNumber judges them.
    return (readsAsNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QTableWidgetItem* Grid::makeItem(int col, const QString& text) const {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignmentFor(col, text));
    return item;
}

void Grid::setFormatString(const QString& format) {
    m_format = format;
    // Empty parts are kept: "<Name||>Qty" gives three columns, the middle one with an empty
    // heading.
    const QStringList headings = format.split(QLatin1Char('|'));
    setColumnCount(static_cast<int>(headings.size()));
    m_alignMarks.clear();
    for (int col = 0; col < headings.size(); ++col) {
        QString heading = headings[col];
        QChar mark;
        if (!heading.isEmpty() && isAlignMark(heading[0])) {
            mark = heading[0];
            // Only the first character can be a mark: "<<A" shows the heading "<A".
            heading.remove(0, 1);
        }
        m_alignMarks.append(mark);
        auto* item = new QTableWidgetItem(heading);
        // Unmarked headings stay left even when they read as numbers, unlike data cells.
        item->setTextAlignment(mark.isNull() ? Qt::AlignLeft | Qt::AlignVCenter
                                             : alignmentFor(col, heading));
        setHorizontalHeaderItem(col, item);
        // The width follows the heading text and replaces any width set before; a heading 60
        // pixels wide gives 72.
        setColumnWidth(col, fontMetrics().horizontalAdvance(heading) + kHeadingPadding);
        // Existing cells are realigned to follow the column's new mark.
        for (int row = 0; row < rowCount(); ++row) {
            if (QTableWidgetItem* cell = this->item(row, col))
                cell->setTextAlignment(alignmentFor(col, cell->text()));
        }
    }
}

void Grid::setColWidth(int col, int twips) { setColumnWidth(col, twipsToPixels(twips)); }

int Grid::colWidth(int col) const { return pixelsToTwips(columnWidth(col)); }

// One more than the table's rows, because the header counts as row 0.
int Grid::rows() const { return rowCount() + 1; }

int Grid::cols() const { return columnCount(); }

// setRows(1) keeps only the heading row, and so do 0 or negative counts.
void Grid::setRows(int rows) { setRowCount(std::max(0, rows - 1)); }

QString Grid::textMatrix(int row, int col) const {
    // Reads out of range return an empty text rather than failing.
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return {};
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return;
    if (row == 0) {
        QTableWidgetItem* heading = horizontalHeaderItem(col);
        if (heading)
            heading->setText(text);
        else
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    // Each write replaces the cell with a new item aligned for its new text.
    setItem(row - 1, col, makeItem(col, text));
}

void Grid::addItem(const QString& tabSeparatedRow, int index) {
    // Grid index 3 inserts at table row 2, which becomes grid row 3. An index outside 1..rowCount,
    // such as the default -1, appends.
    const int at = index >= 1 && index <= rowCount() ? index - 1 : rowCount();
    insertRow(at);
    const QStringList cells = tabSeparatedRow.split(QLatin1Char('\t'));
    // Extra cells beyond the columns are dropped and missing ones stay empty: "a\tb\tc" in two
    // columns keeps a and b.
    for (int col = 0; col < columnCount(); ++col)
        setItem(at, col, makeItem(col, col < cells.size() ? cells[col] : QString()));
}

void Grid::removeItem(int index) {
    // Row 0, the heading row, is never removed.
    if (index >= 1 && index < rows()) removeRow(index - 1);
}

void Grid::fillParent(const QMargins& margins) { ui::fillParent(this, margins); }

}  // namespace ui
