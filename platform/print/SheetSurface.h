#pragma once

#include <QList>
#include <QPageLayout>

#include "platform/print/PageItem.h"
#include "platform/print/PageSurface.h"

class QPagedPaintDevice;

namespace print {

// US Letter with a quarter inch margin all round: the sheet of the recording
// printer and of the tests' PDF files.
QPageLayout letterPageLayout();

// The page area, in twips, of a sheet of the layout turned to an orientation.
QSizeF sheetPageArea(const QPageLayout& layout, int orientation);

// A surface that prints sheets: the printer and PDF files. A document is
// kept page by page and handed to the device only when it ends, so that a
// cancelled or failed document leaves nothing behind.
class SheetSurface : public PageSurface {
public:
    bool isPrinter() const override { return true; }

protected:
    SheetSurface();

    // The layout of the device's sheets (its orientation is replaced by the
    // surface's).
    virtual QPageLayout sheetLayout() const = 0;
    // Writes a complete document; throws PrintError when it cannot.
    virtual void writeDocument(const QPageLayout& layout, const QList<QList<PageItem>>& pages) = 0;

    // Paints the pages on a device whose painter is already begun on it.
    // Returns false when the device refuses a page.
    static bool paintPages(QPainter& painter, QPagedPaintDevice& device,
                           const QList<QList<PageItem>>& pages);

    QSizeF pageArea(int orientation) const override;
    void draw(const PageItem& item) override;
    void documentStarted() override;
    void pageStarted(bool automatic) override;
    void documentEnded() override;
    void documentKilled() override;

private:
    QPageLayout m_layout;
    QList<QList<PageItem>> m_pages;
};

}  // namespace print
