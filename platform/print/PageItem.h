#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace print {

// One thing drawn on a page, in twips from the top left corner of the page
// area, as the device draws it (a reduced vertical scale already applied).
// Pages are kept as lists of these, so that the preview can repaint and zoom
// a page and the paper surfaces can give the device a sheet once it is
// complete, or hold the sheets for a printer until the document is.
struct PageItem {
    enum class Kind { Text, Line, Box, FilledBox, Ellipse };

    Kind kind = Kind::Text;
    // Text: top left corner; Line, Box, FilledBox: first corner; Ellipse: centre.
    QPointF from;
    // Line, Box, FilledBox: second corner; Ellipse: horizontal and vertical radius.
    QPointF to;

    // Text only.
    QString text;
    QFont font;
    double ascent = 0;    // baseline below the top
    double width = 0;     // advance of the text
    double height = 0;    // one text line
    bool opaque = false;  // drawn on a white box (FontTransparent off)

    // Lines and shapes: the drawing width in dots (DrawWidth).
    int drawWidth = 1;

    // Draws the item in black. The painter measures in twips; dotTwips is the
    // width of one drawing dot on the device (a screen pixel on the preview,
    // a printer dot on paper).
    void paint(QPainter& painter, double dotTwips) const;
};

}  // namespace print
