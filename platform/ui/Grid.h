#pragma once

#include <QMargins>
#include <QString>
#include <QTableWidget>

namespace ui {

// The read-only grid of the station views. Row 0 is the fixed heading row
// (shown as the table's header, so it stays in place while scrolling); data
// rows are numbered from 1. Like the grid it stands for, a new grid holds two
// columns and one empty data row.
class Grid : public QTableWidget {
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);

    // Headings separated by "|"; a leading "<" makes the column left-aligned,
    // ">" right-aligned, "^" centred; without a mark, numbers go right and
    // other texts left. Sets the number of columns; the headings keep any
    // blanks they are written with.
    void setFormatString(const QString& format);
    QString formatString() const { return m_format; }
    void setColWidth(int col, int twips);
    int colWidth(int col) const;  // twips

    int rows() const;  // heading row included
    int cols() const;
    void setRows(int rows);
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Adds a row of tab-separated cell texts, at the end or before row `index`.
    void addItem(const QString& tabSeparatedRow, int index = -1);
    void removeItem(int index);

    // Keeps the grid the size of its parent, less the margins (pixels).
    void fillParent(const QMargins& margins = {});

private:
    QTableWidgetItem* makeItem(int col, const QString& text) const;
    Qt::Alignment alignmentFor(int col, const QString& text) const;

    QString m_format;
    QList<QChar> m_alignMarks;
};

}  // namespace ui
