#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/print/PageSurface.h"

namespace supervisor {

// The smallest type a table is made, in points (as the record breakers'
// place is).
inline constexpr double kSmallestType = 6;

// The least gap two texts of a line keep, so that they do not read as one:
// half a blank of the surface's current font.
double textGap(const print::PageSurface& surface);

// A table's type: the largest size, from `size` points down by quarter
// points to kSmallestType, at which `fits` holds for the table's texts
// measured on `probe`, a surface in the font of `like` at that size; the
// smallest when none does.
double tableTypeSize(const print::PageSurface& like, double size,
                     const std::function<bool(const print::PageSurface& probe)>& fits);

// Where a text's ink stands on its line, its blanks before and after left
// out.
struct InkSpan {
    double left = 0;
    double right = 0;
};
// A text measured in the surface's current font: its width and that of its
// blanks at either end (none in an underlined font, which draws them).
struct TextInk {
    double width = 0;
    double before = 0;
    double after = 0;

    // Its ink printed from `x`.
    InkSpan at(double x) const { return {x + before, x + width - after}; }
};
TextInk textInk(const print::PageSurface& surface, const QString& text);
// Whether the texts of a line, in order from the left, keep `gap` between
// their ink.
bool keepApart(const std::vector<InkSpan>& line, double gap);

// A table of a report drawn at print columns: its heads, values, write-in
// lines and totals. Its design is the lines that fix its width (heads,
// write-in lines, labels with the values that stand beside them).
//
// A table keeps the page's left margin (print column `margin`) on its right
// too: where its design reaches past that (a narrow page: portrait paper,
// the preview), it is drawn closer as one, every column moved towards the
// margin by one factor, so that each head stays over its values and the
// design's widest line ends as far from the right edge as the margin stands
// from the left. Where a text then has less room than it needs before its
// neighbour, the table's type gets smaller (kSmallestType at the least), so
// that neighbours keep their gap (textGap). A table whose design fits keeps
// its print columns and type.
class ReportTable {
public:
    // The table on the surface, in its font at `size` points (the table's
    // type before any change), whatever size the surface has now. An empty
    // design fits: a table of lines that only need to keep within the
    // margins.
    ReportTable(const print::PageSurface& surface, double size, int margin,
                const std::vector<print::PrintList>& design);

    // Prints a line of the table as Print does, at the table's columns and in
    // its type: a Tab the line has passed (in a table drawn closer, or would
    // reach without the texts' gap) moves to that column of the next line; a
    // text that would pass the right margin goes on at its column on the
    // lines below, broken after its last blank that fits (inside a word when
    // none does); texts are never shortened. A line of a table that fits,
    // that keeps within the margin, is printed by Print itself. The surface's
    // font size is left as it was.
    void print(print::PageSurface& surface, const print::PrintList& items,
               print::LineEnd end = print::LineEnd::NewLine) const;

    // The table's type in points.
    double typeSize() const { return m_typeSize; }
    // The left edge of print column n in the table.
    double columnX(int column) const;

private:
    double m_column = 0;  // a print column in the design's type
    int m_margin;
    double m_left = 0;
    double m_right = 0;
    bool m_closer = false;
    double m_factor = 1;
    double m_typeSize;
};

}  // namespace supervisor
