/*
 * A measuring surface's page area is its stored size, with width and height swapped for landscape.
 */
#include "platform/print/MeasuringSurface.h"

namespace print {

MeasuringSurface::MeasuringSurface(QSizeF size, const QString& fontName, double fontSize)
    : PageSurface(fontName, fontSize), m_size(size) {}

QSizeF MeasuringSurface::pageArea(int orientation) const {
    return orientation == kLandscape ? m_size.transposed() : m_size;
}

}  // namespace print
