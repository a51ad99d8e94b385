#include "platform/print/SheetSurface.h"

#include <utility>

#include <QPagedPaintDevice>
#include <QPainter>

namespace print {

namespace {

// Drawing widths on paper count the dots of a 600 dpi printer.
constexpr double kPaperDotTwips = kTwipsPerInch / 600;

QPageLayout::Orientation qtOrientation(int orientation) {
    return orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QPageLayout letterPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

QSizeF sheetPageArea(const QPageLayout& layout, int orientation) {
    QPageLayout turned = layout;
    turned.setOrientation(qtOrientation(orientation));
    return turned.paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

SheetSurface::SheetSurface() : PageSurface(QStringLiteral("MS San Serif"), 10) {}

QSizeF SheetSurface::pageArea(int orientation) const {
    return sheetPageArea(sheetLayout(), orientation);
}

void SheetSurface::draw(const PageItem& item) { m_pages.last().append(item); }

void SheetSurface::documentStarted() {
    m_layout = sheetLayout();
    m_layout.setOrientation(qtOrientation(documentOrientation()));
    m_pages = {QList<PageItem>()};
}

void SheetSurface::pageStarted(bool) { m_pages.append(QList<PageItem>()); }

void SheetSurface::documentEnded() {
    const QList<QList<PageItem>> pages = std::exchange(m_pages, {});
    writeDocument(m_layout, pages);
}

void SheetSurface::documentKilled() { m_pages.clear(); }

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
