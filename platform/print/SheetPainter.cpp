/*
 * Paints lists of page items, given in twips, onto a paged device, one sheet for each paint call,
 * starting a new page before each sheet after the first. The scale and clip area are worked out
 * once, when painting begins; if it cannot begin they are not worked out, and the owner has to
 * check begun before painting.
 */
#include "platform/print/SheetPainter.h"

#include <QPagedPaintDevice>

#include "platform/print/PageSurface.h"

namespace print {

namespace {

// Drawing widths on paper count the dots of a 600 dpi printer.
constexpr double kPaperDotTwips = kTwipsPerInch / 600;

}  // namespace

SheetPainter::SheetPainter(QPagedPaintDevice& device) : m_device(device) {
    if (!m_painter.begin(&device)) return;
    m_scaleX = device.logicalDpiX() / kTwipsPerInch;
    m_scaleY = device.logicalDpiY() / kTwipsPerInch;
    // The device's size in twips, used to clip each sheet.
    m_area = QRectF(0, 0, device.width() / m_scaleX, device.height() / m_scaleY);
}

SheetPainter::~SheetPainter() {
    if (m_painter.isActive()) m_painter.end();
}

bool SheetPainter::paint(const QList<PageItem>& sheet) {
    // The device starts on its first page, so only later sheets need a new one.
    if (!m_first && !m_device.newPage()) return false;
    m_first = false;
    m_painter.save();
    m_painter.scale(m_scaleX, m_scaleY);
    m_painter.setClipRect(m_area);
    for (const PageItem& item : sheet) item.paint(m_painter, kPaperDotTwips);
    m_painter.restore();
    return true;
}

bool SheetPainter::end() { return m_painter.end(); }

}  // namespace print
