#pragma once

#include <optional>

#include <QList>
#include <QPageLayout>

#include "platform/print/PageItem.h"
#include "platform/print/PageSurface.h"
#include "platform/print/SheetAreas.h"

class QPagedPaintDevice;

namespace print {

// A surface that prints sheets: the printer and PDF files. A document is
// kept page by page and handed to the device only when it ends, so that a
// cancelled or failed document leaves nothing behind. An open document's
// page area is that of the sheets it is written on, the device's layout
// when it started; between documents it follows the device.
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
    // The sheets of the open document: the device's layout when it started.
    std::optional<SheetAreas> m_documentAreas;
    QList<QList<PageItem>> m_pages;
};

}  // namespace print
