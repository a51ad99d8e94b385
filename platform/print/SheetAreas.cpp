/*
 * Works out page areas, in twips, of the sheets of Qt page layouts.
 */
#include "platform/print/SheetAreas.h"

#include <QRectF>

namespace print {

QPageLayout letterPageLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

QPageLayout::Orientation layoutOrientation(int orientation) {
    return orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF sheetPageArea(const QPageLayout& layout, int orientation) {
    QPageLayout turned = layout;
    turned.setOrientation(layoutOrientation(orientation));
    // The copy is turned, so the caller's layout is left alone. The paint rect leaves out the
    // margins: letterPageLayout's 612 by 792 points less 18 a side is 576 by 756.
    return turned.paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

SheetAreas::SheetAreas(const QPageLayout& layout)
    : m_portrait(sheetPageArea(layout, kPortrait)),
      m_landscape(sheetPageArea(layout, kLandscape)) {}

}  // namespace print
