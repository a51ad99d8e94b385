#pragma once

#include <QList>
#include <QPainter>
#include <QRectF>

#include "platform/print/PageItem.h"

class QPagedPaintDevice;

namespace print {

// Paints a document's sheets one after another on a paged device (a printer
// or a PDF writer), each in twips from the top left corner of its page
// area, clipped at its edges.
class SheetPainter {
public:
    // Begins painting on the device; begun() says whether it could.
    explicit SheetPainter(QPagedPaintDevice& device);
    // Ends the painting if it is still going.
    ~SheetPainter();
    SheetPainter(const SheetPainter&) = delete;
    SheetPainter& operator=(const SheetPainter&) = delete;

    bool begun() const { return m_painter.isActive(); }
    // The next sheet, on a new page of the device after the first. False
    // when the device refuses the page.
    bool paint(const QList<PageItem>& sheet);
    // Ends the painting; false when the device could not finish.
    bool end();

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    double m_scaleX = 1;
    double m_scaleY = 1;
    QRectF m_area;
    bool m_first = true;
};

}  // namespace print
