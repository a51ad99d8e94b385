#pragma once

#include <QPageLayout>
#include <QSizeF>

#include "platform/print/PageSurface.h"

namespace print {

// US Letter with a quarter inch margin all round: the sheet of the recording
// printer and of the tests' PDF files.
QPageLayout letterPageLayout();

// kPortrait or kLandscape as a page layout's orientation.
QPageLayout::Orientation layoutOrientation(int orientation);

// The page area, in twips, of a sheet of the layout turned to an orientation.
QSizeF sheetPageArea(const QPageLayout& layout, int orientation);

// The page areas of a layout's sheet in both orientations, worked out once:
// a report asks for them with nearly every line it prints.
class SheetAreas {
public:
    explicit SheetAreas(const QPageLayout& layout);

    QSizeF of(int orientation) const {
        return orientation == kLandscape ? m_landscape : m_portrait;
    }

private:
    QSizeF m_portrait;
    QSizeF m_landscape;
};

}  // namespace print
