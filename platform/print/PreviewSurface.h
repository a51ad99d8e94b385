#pragma once

#include <QList>

#include "platform/print/MeasuringSurface.h"
#include "platform/print/PageItem.h"
#include "platform/print/PreviewPage.h"

namespace print {

// The preview page of the report window: a page-sized surface that keeps
// what is drawn on its page, so the window can show it, repaint it and zoom
// it without drawing it again. Cls clears the page and its title; NewPage
// (the window shows one page), KillDoc and the start of a document clear
// the page.
class PreviewSurface final : public MeasuringSurface {
public:
    using MeasuringSurface::MeasuringSurface;

    // The page as drawn so far, at the surface's current size, with the title
    // its header gave it.
    PreviewPage previewPage() const {
        return PreviewPage(pageArea(orientation()), m_items, title());
    }

protected:
    void draw(const PageItem& item) override { m_items.append(item); }
    void documentStarted() override { m_items.clear(); }
    void pageStarted(bool) override { m_items.clear(); }
    void documentKilled() override { m_items.clear(); }
    void cleared() override {
        m_items.clear();
        setTitle({});
    }

private:
    QList<PageItem> m_items;
};

}  // namespace print
