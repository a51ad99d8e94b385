#include "platform/print/SheetSurface.h"

#include <utility>

#include <QPagedPaintDevice>
#include <QPainter>

namespace print {

namespace {

// Drawing widths on paper count the dots of a 600 dpi printer.
constexpr double kPaperDotTwips = kTwipsPerInch / 600;

}  // namespace

SheetSurface::SheetSurface() : PageSurface(QStringLiteral("MS San Serif"), 10) {}

QSizeF SheetSurface::pageArea(int orientation) const {
    if (m_documentAreas) return m_documentAreas->of(orientation);
    return sheetPageArea(sheetLayout(), orientation);
}

void SheetSurface::draw(const PageItem& item) { m_pages.last().append(item); }

void SheetSurface::documentStarted() {
    m_layout = sheetLayout();
    m_documentAreas.emplace(m_layout);
    m_layout.setOrientation(layoutOrientation(documentOrientation()));
    m_pages = {QList<PageItem>()};
}

void SheetSurface::pageStarted(bool) { m_pages.append(QList<PageItem>()); }

void SheetSurface::documentEnded() {
    m_documentAreas.reset();
    const QList<QList<PageItem>> pages = std::exchange(m_pages, {});
    writeDocument(m_layout, pages);
}

void SheetSurface::documentKilled() {
    m_documentAreas.reset();
    m_pages.clear();
}

bool SheetSurface::paintPages(QPainter& painter, QPagedPaintDevice& device,
                              const QList<QList<PageItem>>& pages) {
    const double sx = device.logicalDpiX() / kTwipsPerInch;
    const double sy = device.logicalDpiY() / kTwipsPerInch;
    const QRectF area(0, 0, device.width() / sx, device.height() / sy);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) return false;
        painter.save();
        painter.scale(sx, sy);
        painter.setClipRect(area);
        for (const PageItem& item : pages[i]) item.paint(painter, kPaperDotTwips);
        painter.restore();
    }
    return true;
}

}  // namespace print
