/*
 * Turns a preview page's display list into pixels, where one pixel covers ui::kTwipsPerPixel twips
 * at zoom 1.
 */
#include "platform/print/PreviewPage.h"

#include <cmath>

#include <QPainter>

#include "platform/ui/Twips.h"

namespace print {

QSize PreviewPage::pixelSize(double zoom) const {
    const double scale = zoom / ui::kTwipsPerPixel;
    // Rounded up so a part pixel at the edge still fits: 12250 twips at 15 twips a pixel gives
    // 817, not 816.
    return QSize(static_cast<int>(std::ceil(m_size.width() * scale)),
                 static_cast<int>(std::ceil(m_size.height() * scale)));
}

void PreviewPage::paint(QPainter& painter, double zoom) const {
    const QRectF page(QPointF(0, 0), m_size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom / ui::kTwipsPerPixel, zoom / ui::kTwipsPerPixel);
    painter.setClipRect(page, Qt::IntersectClip);
    painter.fillRect(page, Qt::white);
    // Drawing widths count screen pixels here, as they count 600 dpi dots on paper.
    for (const PageItem& item : m_items) item.paint(painter, ui::kTwipsPerPixel);
    painter.restore();
}

QImage PreviewPage::render(double zoom) const {
    QImage image(pixelSize(zoom), QImage::Format_RGB32);
    // Filled first, since paint is clipped to the page and a rounded-up edge pixel would otherwise
    // be left unset.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, zoom);
    return image;
}

}  // namespace print
