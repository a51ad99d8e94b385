/*
 * Paints one recorded item in black: a text at its baseline, and lines, boxes and ellipses with a
 * pen dotTwips × drawWidth wide.
 */
#include "platform/print/PageItem.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

namespace print {

void PageItem::paint(QPainter& painter, double dotTwips) const {
    if (kind == Kind::Text) {
        // The box is the measured advance by one line height.
        if (opaque) painter.fillRect(QRectF(from, QSizeF(width, height)), Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText takes the baseline, which lies ascent below the top.
        painter.drawText(QPointF(from.x(), from.y() + ascent), text);
        return;
    }
    // For example, drawWidth 2 at 15 twips a dot gives a 30-twip pen.
    QPen pen(Qt::black, dotTwips * drawWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
        case Kind::Line:
            painter.drawLine(from, to);
            break;
        case Kind::FilledBox:
            // normalized, so corners given in any order fill; the outline follows.
            painter.fillRect(QRectF(from, to).normalized(), Qt::black);
            [[fallthrough]];
        case Kind::Box:
            painter.drawRect(QRectF(from, to).normalized());
            break;
        case Kind::Ellipse:
            // to holds the two radii.
            painter.drawEllipse(from, to.x(), to.y());
            break;
        case Kind::Text:
            break;
    }
}

}  // namespace print
